#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

// Which file a path names, told apart from the file that replaced it: a replace gives the name
// another file (another inode), and a freed inode number that a later file gets again comes with
// that file's own change time (to the nanosecond) and size.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    std::int64_t changedSeconds = 0;
    long changedNanoseconds = 0;
    off_t size = 0;

    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file at `path` (links followed), or nothing when no file can be found
// there: a file that appears where there was none is a change too.
[[nodiscard]] std::optional<FileIdentity> IdentityOf(const std::string& path);

// Whether two statuses are of one file (device and inode): for files held open, whose inode no
// other file can take meanwhile.
[[nodiscard]] inline bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}
