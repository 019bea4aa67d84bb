/*
 * Settings-access library: single values of an agent's enciphered settings file for programs
 * outside the system. Each call opens the file, reads or sets one value and, for the setters,
 * writes the whole file again. No state is kept between calls; the getters take no lock.
 *
 * The file holds at most 1 MiB: the getters read no larger file, and no set writes one. A set
 * that would make the file larger changes nothing: the file stays as it was, and every value in
 * it still reads back.
 *
 * What a setter guarantees: once it has returned, its value stays in the file until a later set
 * of the same key replaces it, or the main program's personalisation writes a new file whole,
 * whatever other setters and the main program's own saves do at the same time, however long any
 * of them is stopped or delayed at any point of its save, and when the disk fills up meanwhile;
 * except in the rare cases told under "What remains" below, which only setters that went without
 * the turn meet. A set that changed nothing promises nothing: a name refused, a file it must not
 * replace, a file that would grow beyond 1 MiB, a disk without the free space that a set needs
 * (about 60 KiB for a settings file of up to 2 KiB), all told below.
 * - Setters of one file, and the main program's saves, take turns under an exclusive lock
 *   (flock) on the file's folder, waiting blocked, so that a setter among many that take turns
 *   waits only for those before it. A setter goes without the turn in two cases only: other
 *   savers keep it through the five seconds that it waits (one stopped in a debugger or
 *   suspended while it holds the turn), or the folder cannot be opened and locked (no read
 *   access to it, a file system without locks, no file descriptor left). A setter that waited
 *   out the five seconds leaves a thread of its own in the calling process, blocked on the lock,
 *   and with it a file descriptor of the folder, open until the holder lets go: each such set
 *   keeps one of the process's descriptors until then, and a process that runs out of them (its
 *   limit, ulimit -n) saves nothing meanwhile. So that this thread's code stays mapped, the
 *   library cannot be unloaded (it is linked with -z nodelete: dlclose leaves it loaded).
 *   The turn is taken on a folder only: where the folder's name names something else when the
 *   setter asks (a FIFO put in its place), the setter neither waits on it nor saves anything.
 * - The value is set on the file as it is when saved. The file read is kept open until the save
 *   ends; the new file takes its place by swapping names with it (renameat2, RENAME_EXCHANGE),
 *   which leaves the displaced file in hand. When that is not the file read (another program
 *   saved meanwhile), the setter reads it, sets its value again there, keeping the values the
 *   other program saved (but for one case of interleaved saves, under "What remains"), and
 *   swaps that in. The disk space for those files is reserved before the first swap (seven
 *   spare temporary files), so that a full disk cannot keep the other program's values out: a
 *   set needs about 60 KiB free for a settings file of up to 2 KiB (4 KiB without them; with
 *   less free space the set saves nothing), and takes one and a half to three times as long
 *   (the README gives the figures measured). A setter that cannot go on after a swap puts the
 *   displaced file back only when its first swap displaced it, or when it is no readable
 *   settings, and only while its own file is still in place, never over a save that landed on
 *   it meanwhile. Any other displaced file, one that cannot go back, and the setter's own file
 *   when a damaged file goes back after a later swap (it alone holds the values carried from
 *   the files displaced before), stay beside the settings file: the next save with the turn
 *   removes them (what is no regular file it leaves), so their values can be read from them
 *   only until then. Where there was no file, the new one is made only while there still is
 *   none (RENAME_NOREPLACE). A file that another program saved while the setter wrote its own
 *   is read again before the swap, so that such a swap stays rare.
 * What remains:
 * - From a swap that displaced another program's save until the setter has put that save's
 *   values back, a reader finds the file without them: for an instant, or as long as the setter
 *   is stopped right there. Setters that take turns never meet so; setters that waited out a
 *   stopped holder's turn and save at once can.
 * - A setter killed (not stopped) right after such a swap, before it puts that save's values
 *   back, loses them; so does one without the turn stopped in the instant between such a swap
 *   and its hold on the displaced file, while the program with the turn clears the temporary
 *   files that killed saves left.
 * - A setter whose swap displaces another program's save seven times in a row puts its eighth
 *   file in place with a plain rename: a save that landed on its file meanwhile is lost.
 * - A write error other than a full disk (an I/O error, a file system gone read-only) after such
 *   a swap, when the setter may not put the displaced file back, leaves that save's values only
 *   in the displaced file, beside the settings file until the next save with the turn clears
 *   it; so does a file that another program made larger, meanwhile, than the space reserved
 *   (twice the setter's file and 4 KiB), on a full disk, a full disk on a file system that
 *   cannot reserve space (some FUSE ones), and a save that the setter's value, set again in it,
 *   would make larger than 1 MiB. A damaged file put in place before a later swap
 *   leaves the values carried from the files displaced before only in the setter's own file,
 *   beside the settings file in the same way.
 * - On a file system that cannot swap names (FAT before Linux 6.0), a setter checks that the file
 *   is still the one it read right before a plain rename: a save of another program that lands
 *   between that check and the rename is lost. At its fifth read it renames without the check,
 *   and a save that landed while it wrote is lost. Setters that take turns lose nothing there.
 * - Without the turn, when the swaps of three or more saves interleave, a merge can set a value
 *   older than one that another save had set and returned: after its second or later swap, a
 *   setter counts as its own change every value in which its file differs from the one it put
 *   in place before, and its file may be built on another save's file written before that value
 *   was set. The file holds no history of a key, so no merge can always tell the older value
 *   from the newer. Setters that take turns never meet so.
 * - A setter that finds the file made or removed under it at each of five reads gives up, its
 *   value not saved.
 *
 * Texts (section, key, values) are zero-terminated windows-1250 strings; the file argument is a
 * path, used as the bytes it is. Section and key names compare ignoring case; a missing section
 * or key is created by the setters after the existing ones. A section or key name must be an XML
 * element name (a letter or '_' first; no blank, '<', '>', '/', quote or '&'): a setter given
 * any other name, or a NULL one, changes nothing. It returns at once, before it asks for the
 * savers' turn: it never waits for the turn, and touches no file.
 *
 * Calling convention: the plain C convention of the platform (x86-64 System V). The stdcall
 * convention of the 32-bit Windows build has no meaning on x86-64 Linux.
 *
 * Every function returns 0, except getInt, which returns the value. No function reports failure: a
 * missing or unreadable file reads as empty. The getters read only a regular file (or one that a
 * symbolic link names) of at most 1 MiB: anything else (a FIFO, a device, a folder) reads as
 * empty at once, without waiting on it, and so does a larger file, which is refused by its size
 * before any of it is read (one that grows while it is read is read no further than the bound and
 * a byte). A setter never replaces a file that it finds there and that cannot be read as a
 * settings file (damaged, written under another key, or larger than 1 MiB), nor anything but a
 * regular file, nor one that the caller could not write in place or that has no write bit at all
 * (mode 0400, also for root): it leaves it as it is. Such a file put in the file's place while a
 * setter saves, which the setter's swap moved to its temporary name, goes back in place while the
 * setter's own file is still there. When that file has been moved away or replaced meanwhile,
 * the displaced one stays beside the settings file under the temporary name: the next save with
 * the turn removes it there when it is a regular file, as it removes a killed save's file, and
 * leaves anything else (a FIFO, a device, a folder) until it is removed by hand. A file is
 * replaced whole, through a temporary file in its folder; a file reached through a symbolic link
 * is replaced where the link points, the link staying as it is; a replaced file keeps its owner,
 * group and mode, and a new file is made with mode 0600 (on a file system that holds no modes or
 * owners, such as a FAT stick, the file gets those it gives every file).
 */
#ifndef OLVANE_H
#define OLVANE_H

#if defined(OLVANE_BUILDING)
#define OLVANE_API __attribute__((visibility("default")))
#else
#define OLVANE_API
#endif

/* Capacity, in bytes and including the terminating zero, of the output buffer of getString.
 * Longer values are cut to OLVANE_STRING_CAPACITY - 1 bytes. */
#define OLVANE_STRING_CAPACITY 4096

#ifdef __cplusplus
extern "C" {
#endif

/* The value as an integer (the decimal value of its leading digits); 0 when missing. */
OLVANE_API int getInt(const char* file, const char* section, const char* key);

/* Copies the value, or an empty text when it is missing, into `value`, which must hold
 * OLVANE_STRING_CAPACITY bytes; the copy always ends with a zero byte. Returns 0. */
OLVANE_API int getString(const char* file, const char* section, const char* key, char* value);

/* Sets the value as decimal text and saves the file (created when missing). Returns 0. */
OLVANE_API int setInt(const char* file, const char* section, const char* key, int value);

/* Sets the value and saves the file (created when missing). Returns 0. A NULL value is ignored
 * as a NULL section or key is: the call changes nothing. */
OLVANE_API int setString(const char* file, const char* section, const char* key, const char* value);

#ifdef __cplusplus
}
#endif

#endif
