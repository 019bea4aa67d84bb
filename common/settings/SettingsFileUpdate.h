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

// Sets values on the settings file at `path` as the file is when it is saved, so that every value
// another program saved meanwhile stays; the whole file is written through a temporary file
// beside it, and takes the old one's place in one step.
//
// The guarantee: a value whose save has returned stays in the file until a later save of the same
// key replaces it, however long other savers are stopped or delayed at any point of their saves.
// Savers take turns (SettingsFileTurn); one that waited out the turn's bound goes on all the
// same, and it is the swap that keeps the values then:
// - The file read is kept open, so that no other file can take its identity meanwhile.
// - The new file takes the file's place by swapping names with it (renameat2, RENAME_EXCHANGE),
//   which leaves the file it displaced in hand. When that is the file read, the save is done and
//   it is removed. When it is another program's save, it is read, this save's values are set
//   again in it, keeping every value the other program set, and that file is swapped in next.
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
// - A save that finds another program's save in its way eight times in a row puts its last file
//   in place with a plain rename.
// - A file system that cannot swap names (FAT before Linux 6.0) gets a check that the file is
//   still the one read right before a plain rename: a save of another program that lands between
//   that check and the rename is lost.
//
// A file that cannot be read as settings (damaged, or enciphered under another key), one the
// caller may not write in place, and anything but a regular file are left as they are (Refused);
// a link is followed to the file it names; a replaced file keeps its owner, group and mode, a new
// one gets 0600. Only a saver with the turn clears the temporary files that killed saves left.
[[nodiscard]] SettingsUpdate UpdateSettingsFile(const std::string& path, std::string_view rootName,
                                                const SettingsChange& change,
                                                MissingSettingsFile missing = MissingSettingsFile::Create);

// Removes the temporary files that killed saves of the settings file at `path` left beside it,
// when the savers' turn is free at once; while another saver has it, those files may be its own,
// and they are left for a later save.
void RemoveAbandonedSaves(const std::string& path);
