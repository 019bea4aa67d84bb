#include "common/text/FileAttributes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace {

constexpr uid_t kKeepOwner = static_cast<uid_t>(-1);
constexpr gid_t kKeepGroup = static_cast<gid_t>(-1);

// The mode with its group bits cut to those that everybody else has.
mode_t GroupNoWiderThanOthers(mode_t mode)
{
    const mode_t othersAsGroup = (mode & S_IRWXO) << 3;
    return (mode & ~S_IRWXG) | (mode & S_IRWXG & othersAsGroup);
}

// The owner and the group to ask fchown for, each -1 (kept) where `now` already has it. Only
// what differs is asked for: a file system with one owner for all its files (a FAT stick) refuses
// any other, FAT under FUSE refuses any change at all, and an ordinary user may give a file only
// to a group of its own.
std::pair<uid_t, gid_t> OwnerChange(const FileAttributes& attributes, const struct stat& now)
{
    return {attributes.owner != kKeepOwner && attributes.owner != now.st_uid ? attributes.owner : kKeepOwner,
            attributes.group != kKeepGroup && attributes.group != now.st_gid ? attributes.group : kKeepGroup};
}

// Whether `error`, from fchown or fchmod, says that the file system keeps no owners or no modes
// at all (FAT under FUSE answers ENOSYS), rather than that the caller may not set them.
bool KeepsNoSuchAttribute(int error)
{
    return error == ENOSYS || error == EOPNOTSUPP || error == ENOTSUP;
}

} // namespace

bool GiveAllAttributes(int fd, const FileAttributes& attributes)
{
    struct stat now {};
    if (::fstat(fd, &now) != 0)
        return false;
    const auto [owner, group] = OwnerChange(attributes, now);
    // The owner goes first: a change of owner clears the set-user and set-group bits that the
    // mode may carry. A refusal (EPERM) leaves the file unwritten; a file system without owners
    // gives this file the one it gives all.
    if ((owner != kKeepOwner || group != kKeepGroup) && ::fchown(fd, owner, group) != 0 &&
        !KeepsNoSuchAttribute(errno))
        return false;
    if (::fchmod(fd, attributes.mode) == 0)
        return true;
    // Where modes are held, the file's owner and root may give it any mode, and the caller made
    // this file: a refusal (EPERM) to them comes from kernel vfat, which refuses every mode its
    // mount options do not give. Either way the file keeps what that file system gives all files.
    const int error = errno;
    if (KeepsNoSuchAttribute(error) || (error == EPERM && (now.st_uid == ::geteuid() || ::geteuid() == 0)))
        return true;
    errno = error;
    return false;
}

void GiveAttributesAsAllowed(int fd, const FileAttributes& attributes)
{
    struct stat now {};
    if (::fstat(fd, &now) != 0)
        return;
    const auto [owner, group] = OwnerChange(attributes, now);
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
