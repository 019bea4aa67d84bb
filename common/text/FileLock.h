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

// An open folder locked exclusively, or none. `waited` tells that another held the lock when it
// was asked for; `noFolder`, that the path named no folder (ENOTDIR), such as a FIFO put in the
// folder's place.
struct LockedFolder {
    UniqueFd fd;
    bool waited = false;
    bool noFolder = false;
};

// Opens the folder `path` (read only) and takes an exclusive lock on it, waiting at most
// `patience`; the open, locked folder, or none when the lock was not had by then or cannot be
// had at all. Only a folder is opened: the open never waits, not even on a FIFO or a device that
// took the folder's name (O_DIRECTORY refuses it before it is opened).
//
// The wait is a blocking one, in a helper thread: the kernel hands a lock that is let go to a
// program that waits for it, so programs that take turns one after another cannot keep one that
// waits from its turn, as they could if it only tried now and then. A wait that runs out leaves
// the helper blocked, with the folder's descriptor open, until the holder lets go; it then closes
// the descriptor at once, and with it the lock it got.
[[nodiscard]] LockedFolder OpenFolderLockedWithin(const std::string& path, std::chrono::milliseconds patience);
