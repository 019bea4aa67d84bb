/*
 * Opens a path without blocking, keeps the descriptor only when fstat shows a regular file, then
 * turns blocking reads back on.
 */
#include "common/text/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

UniqueFd OpenRegularFileForReading(const std::string& path, LinkAtPath link)
{
    const int noFollow = link == LinkAtPath::Refused ? O_NOFOLLOW : 0;
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | noFollow));
    if (!fd.Valid())
        return fd;
    struct stat status {};
    // A failed fstat gives an invalid descriptor, with errno as fstat set it.
    if (::fstat(fd.Get(), &status) != 0)
        return UniqueFd();
    if (!S_ISREG(status.st_mode)) {
        errno = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
        return UniqueFd();
    }
    // Reads of a regular file wait for the disk as any read does.
    const int flags = ::fcntl(fd.Get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        return UniqueFd();
    return fd;
}

bool IsNoRegularFile(int error)
{
    // ELOOP counts as well, since that is what a link refused by O_NOFOLLOW gives.
    return error == EISDIR || error == EINVAL || error == ELOOP;
}
