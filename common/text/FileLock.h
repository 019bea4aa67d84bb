#pragma once

#include <sys/file.h>

#include <cerrno>

// Waits for an exclusive lock on the open file `fd` (flock: it lasts until the last descriptor
// of that open file is closed); false, errno telling why, when it cannot be had.
[[nodiscard]] inline bool LockExclusively(int fd)
{
    int rc = 0;
    while ((rc = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    return rc == 0;
}
