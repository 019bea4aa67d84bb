#pragma once

#include "common/text/UniqueFd.h"

#include <sys/types.h>

#include <optional>
#include <string>

// The temporary file a whole-file write fills before it takes the target's name. It lies beside
// the target as "<target>.tarvo-tmp-XXXXXX" (six letters or digits): a name only this program
// makes, so that clearing away abandoned ones never touches an office's own files such as
// "<target>.backup" or "<target>.OLD001". Where that name would be longer than the folder's
// names may be, it keeps only the start of the target's name, cut between two UTF-8 letters,
// and carries a hash of the whole name: "<start>.tarvo-tmp-<16 hex digits>-XXXXXX", no longer
// than the limit, so that every name the folder holds can be written, and long names that share
// their start still each know their own temporary files.
class TempFile {
public:
    // Creates a new temporary file of `target` with `mode`, less the umask (as open(2) creates
    // files), and locks it; the lock, held until the object goes, tells other writers' clean-up
    // that the file is in use. Nothing when it cannot be created (errno tells why; ENAMETOOLONG
    // for a target's name longer than its folder's names may be).
    [[nodiscard]] static std::optional<TempFile> CreateFor(const std::string& target, mode_t mode = 0600);

    // Removes the file unless it was renamed, then closes it.
    ~TempFile();
    TempFile(TempFile&& other) noexcept;
    TempFile& operator=(TempFile&&) = delete;
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    [[nodiscard]] int Fd() const { return m_fd.Get(); }
    [[nodiscard]] const std::string& Path() const { return m_path; }

    // Gives the file the name `target`, replacing what was there; false when the rename failed.
    [[nodiscard]] bool RenameOver(const std::string& target);
    // Gives the file the name `target` only while no file has that name; false (errno EEXIST)
    // when one has, or when the rename failed (EINVAL where the file system cannot tell).
    [[nodiscard]] bool RenameOverIfAbsent(const std::string& target);
    // Swaps the names of this file and of the file `target` in one step: this file takes the
    // target's name, and this object's name now holds the file that was there, which it removes
    // when it goes, as it would have removed its own. The open file is still this one. False,
    // nothing swapped, when the swap failed (ENOENT for no file at `target`, EINVAL where the
    // file system cannot swap, as FAT before Linux 6.0).
    [[nodiscard]] bool ExchangeWith(const std::string& target);
    // Leaves the file that this object's name holds (after a swap, the file displaced) where it
    // is: it is no longer removed when this object goes.
    void KeepNamedFile() { m_path.clear(); }

private:
    TempFile(UniqueFd fd, std::string path);

    UniqueFd m_fd;
    std::string m_path; // empty once renamed or moved from
};

// Removes the temporary files of `target` that writes killed half-way left in its folder: only
// regular files named as above that no writer holds locked. Any other file is left alone.
void RemoveAbandonedTempFiles(const std::string& target);
