/*
 * Stats the path, following links, and packs its device, inode, change time and size into a
 * FileIdentity for later comparison.
 */
#include "common/text/FileIdentity.h"

#include <sys/stat.h>

std::optional<FileIdentity> IdentityOf(const std::string& path)
{
    struct stat status {};
    // Any stat failure, not only a missing file, gives nothing.
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino, static_cast<std::int64_t>(status.st_ctim.tv_sec),
                        status.st_ctim.tv_nsec, status.st_size};
}
