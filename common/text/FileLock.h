#pragma once

#include <sys/file.h>

#include <cerrno>
#include <chrono>

// Waits for an exclusive lock on the open file `fd` (flock: it lasts until the last descriptor
// of that open file is closed); false, errno telling why, when it cannot be had.
[[nodiscard]] inline bool LockExclusively(int fd)
{
    int rc = 0;
    while ((rc = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    return rc == 0;
}

// The same, waiting at most `patience`: false when the lock was not had by then, or when it
// cannot be had at all.
[[nodiscard]] bool LockExclusivelyWithin(int fd, std::chrono::milliseconds patience);
