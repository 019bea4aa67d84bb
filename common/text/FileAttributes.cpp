#include "common/text/FileAttributes.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t kKeepOwner = static_cast<uid_t>(-1);
constexpr gid_t kKeepGroup = static_cast<gid_t>(-1);

// The mode with its group bits cut to those that everybody else has.
mode_t GroupNoWiderThanOthers(mode_t mode)
{
    const mode_t othersAsGroup = (mode & S_IRWXO) << 3;
    return (mode & ~S_IRWXG) | (mode & S_IRWXG & othersAsGroup);
}

} // namespace

bool GiveAllAttributes(int fd, const FileAttributes& attributes)
{
    // The owner goes first: a change of owner clears the set-user and set-group bits that the
    // mode may carry.
    if ((attributes.owner != kKeepOwner || attributes.group != kKeepGroup) &&
        ::fchown(fd, attributes.owner, attributes.group) != 0)
        return false;
    return ::fchmod(fd, attributes.mode) == 0;
}

void GiveAttributesAsAllowed(int fd, const FileAttributes& attributes)
{
    struct stat now {};
    if (::fstat(fd, &now) != 0)
        return;
    // Only what differs is asked for: a file system with one owner for all its files (a FAT
    // stick) refuses any other, and an ordinary user may give a file only to a group of its own.
    const uid_t owner = attributes.owner != kKeepOwner && attributes.owner != now.st_uid ? attributes.owner : kKeepOwner;
    const gid_t group = attributes.group != kKeepGroup && attributes.group != now.st_gid ? attributes.group : kKeepGroup;
    bool groupKept = group == kKeepGroup;
    if (owner != kKeepOwner || group != kKeepGroup) {
        if (::fchown(fd, owner, group) == 0)
            groupKept = true;
        else if (group != kKeepGroup && owner != kKeepOwner)
            groupKept = ::fchown(fd, kKeepOwner, group) == 0;
    }
    // A file system without modes keeps the one it gives every file; that is no reason to fail.
    static_cast<void>(::fchmod(fd, groupKept ? attributes.mode : GroupNoWiderThanOthers(attributes.mode)));
}
