#pragma once

#include "common/text/UniqueFd.h"

#include <sys/file.h>

#include <cerrno>
#include <chrono>
#include <string>

// Waits for an exclusive lock on the open file `fd` (flock: it lasts until the last descriptor
// of that open file is closed); false, errno telling why, when it cannot be had.
[[nodiscard]] inline bool LockExclusively(int fd)
{
    int rc = 0;
    while ((rc = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    return rc == 0;
}

// An open file locked exclusively, or none; `waited` tells that another held the lock when it
// was asked for.
struct LockedFile {
    UniqueFd fd;
    bool waited = false;
};

// Opens `path` (a file or a folder, read only) and takes an exclusive lock on it, waiting at
// most `patience`; the open, locked file, or none when the lock was not had by then or cannot be
// had at all.
//
// The wait is a blocking one, in a helper thread: the kernel hands a lock that is let go to a
// program that waits for it, so programs that take turns one after another cannot keep one that
// waits from its turn, as they could if it only tried now and then. A wait that runs out leaves
// the helper blocked until the holder lets go; it then lets go at once of what it got.
[[nodiscard]] LockedFile OpenLockedWithin(const std::string& path, std::chrono::milliseconds patience);
