#pragma once

#include <functional>
#include <string>
#include <string_view>

class CSettingsFile;

// Sets values on a settings document; false when it sets none (a section or key that is no
// element name), and nothing is then saved.
using SettingsChange = std::function<bool(CSettingsFile&)>;

enum class SettingsUpdate {
    Saved,   // the values are in the file
    Refused, // nothing to set, or a file that must not be replaced: the file is left as it is
    Failed,  // the file could not be written (errno tells why); it is left as it was
};

enum class MissingSettingsFile {
    Create, // a save where there is no file makes one
    Refuse, // ... leaves none: the caller's values belong to a file that was there
};

// Sets values on the settings file at `path` as the file is when it is saved, so that the values
// another program saved meanwhile stay (as told below); the whole file is written through a
// temporary file beside it, and takes the old one's place in one step.
//
// The guarantee: a value whose save has returned Saved stays in the file until a later save of the
// same key replaces it, or a save of a whole document (CSettingsFile::Save) replaces the file,
// however long other savers are stopped or delayed at any point of their saves, and when they meet
// a full disk; except in the rare cases under "What remains", which only savers without the turn
// meet. Savers take turns (SettingsFileTurn). A saver goes without the turn in two cases only:
// others keep it through the kTurnWait (five seconds) that it waits (one stopped in a debugger or
// suspended while it holds the turn), or the folder cannot be opened and locked (no read access to
// it, a file system without locks, no file descriptor left). One that waited out kTurnWait leaves
// a thread blocked on the lock, with a descriptor of the folder open, until the holder lets go
// (FileLock.h): a process whose saves wait out a stopped holder again and again can run out of
// descriptors, and its saves then fail. A saver without the turn goes on all the same, and it is
// the swap that keeps the values then:
// - The file read is kept open, so that no other file can take its identity meanwhile.
// - The new file takes the file's place by swapping names with it (renameat2, RENAME_EXCHANGE),
//   which leaves the file it displaced in hand. When that is the file read, the save is done and
//   it is removed. When it is another program's save, it is read, this save's values are set
//   again in it, keeping the values the other program set (but for one case of interleaved
//   saves, under "What remains"), and that file is swapped in next.
// - The disk space those next files need is had before the first swap: seven spare temporary
//   files, one for each swap that may follow, each holding room for twice the save's own file
//   and 4 KiB more. A disk that fills up after that cannot keep a displaced save's values out.
//   The cost: beside its new file, a save needs 7 x (2 x that file + 4 KiB) free, in whole
//   blocks: about 60 KiB in all for a file of up to 2 KiB on 4 KiB blocks, of which the new
//   file takes 4 KiB; and a save takes one and a half to three times as long as without them.
//   On a disk with less free space than that, the save saves nothing (Failed), the file left as
//   it was.
// - A save that cannot go on after a swap (its next file cannot be written) puts the file it
//   displaced back only where that gives up its own values alone: the file its first swap
//   displaced, while its own file is still the one in place. A save that landed on it meanwhile
//   is never displaced. A file that took the place and is no readable settings goes back the
//   same way, whichever swap displaced it; when a later swap displaced it, the save's own file
//   that comes back from the place is the only one that holds the values carried from the files
//   displaced before, and it stays beside the settings file. Any other displaced file, and one
//   whose swap back fails, stays where the save holds it, beside the settings file: a save that
//   cannot go on never removes a file whose values are nowhere else. The next save that has the
//   turn does: its clean-up removes such a file as it removes a killed save's temporary file, so
//   its values can be read from it (the getters take its name) only until then.
// - Where there was no file, the new one is made only while there still is none
//   (RENAME_NOREPLACE); a file made meanwhile is read, and the values set in it.
// - A file that another program saved while this save wrote its own is read again before the
//   swap, so that a swap displacing another program's save stays rare.
// What remains:
// - From a swap that displaced another program's save until its values are set again, a reader
//   finds the file without them: for an instant, or as long as the saver is stopped right there.
//   Savers that take turns never meet so; savers that waited out a stopped holder's turn can.
// - A saver killed (not stopped) after a swap that displaced another program's save, before it
//   puts that save's values back, loses them; so does a saver without the turn that is stopped in
//   the instant between such a swap and its hold on the displaced file, while the one with the
//   turn clears abandoned temporary files.
// - A save whose swap displaces another program's save seven times in a row puts its eighth file
//   in place with a plain rename: a save that landed on its file meanwhile is lost.
// - A write that fails for another reason than a full disk (an I/O error, a file system gone
//   read-only), a merge that outgrew its spare file's room on a full disk, or one that would make
//   the file larger than kMaxSettingsFileSize, after a swap that displaced another program's
//   save, can lose that save's values: when the save may not give
//   the displaced file back, the values are only in that file, left beside the settings file
//   until the next save with the turn clears it away. Where the file system cannot reserve space
//   (some FUSE ones), a full disk is such an error too. So can a damaged file put in place
//   before a later swap: the values carried from the files displaced before are then only in
//   the save's own file, left beside the settings file in the same way.
// - A file system that cannot swap names (FAT before Linux 6.0) gets a check that the file is
//   still the one read right before a plain rename: a save of another program that lands between
//   that check and the rename is lost. A save that finds the file saved by another program at
//   each of its five reads puts its last file in place without that check, and a save that
//   landed while it wrote that file is lost.
// - Without the turn, when the swaps of three or more saves interleave, a merge can set a value
//   older than one that another save had set and returned Saved (SetChangesAgain, after a later
//   swap: SettingsMerge.h). The file holds no history of a key, so no merge can always tell the
//   older value from the newer. Savers that take turns never meet so.
// - A save that finds the file made or removed under it at each of its five reads gives up:
//   its values are not saved (Failed).
//
// No save writes a file larger than kMaxSettingsFileSize, which the readers would refuse, every
// value in it hidden: a change that would make the file larger sets nothing (Refused), and the
// file stays as it was. A save whose folder's name names no folder when it asks for the turn (a
// FIFO put in its place) saves nothing (Failed, errno ENOTDIR), without waiting on it.
//
// A file found at the path that cannot be read as settings (damaged, enciphered under another
// key, or larger than kMaxSettingsFileSize), one the caller may not write in place, and anything
// but a regular file are left as they are (Refused); a save never waits on a FIFO or a device
// there. Such a file put in the file's place while a save goes on, which the save's swap
// displaced, goes back in place while the save's own file is still there; when that file has been
// moved away or replaced meanwhile, the displaced one stays under the temporary name beside the
// settings file, where the next save with the turn removes it if it is a regular file, and
// leaves anything else (a FIFO, a device, a folder) until it is removed by hand.
// A link is followed to the file it names; a replaced file keeps its owner, group and mode, a new
// one gets 0600. Only a saver with the turn clears the temporary files that killed saves left,
// and the files that saves which could not go on left beside the settings file.
[[nodiscard]] SettingsUpdate UpdateSettingsFile(const std::string& path, std::string_view rootName,
                                                const SettingsChange& change,
                                                MissingSettingsFile missing = MissingSettingsFile::Create);

// Removes the temporary files that killed saves of the settings file at `path` left beside it,
// when the savers' turn is free at once; while another saver has it, those files may be its own,
// and they are left for a later save.
void RemoveAbandonedSaves(const std::string& path);
