#include "common/settings/SettingsFileTarget.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace {

constexpr mode_t kNewSettingsFileMode = 0600;
constexpr int kMaxLinksFollowed = 40; // the kernel's own limit for one path lookup

// The path with the file it names, links followed; `exists` is false for a path where no file is
// yet (a new file, or a link that names one not made yet). Nothing for a loop or a failed lookup.
struct FollowedPath {
    std::string path;
    bool exists = false;
    struct stat status {};
};

std::optional<FollowedPath> FollowLinks(std::string path)
{
    for (int followed = 0; followed <= kMaxLinksFollowed; ++followed) {
        FollowedPath result{path};
        if (::lstat(path.c_str(), &result.status) != 0)
            return errno == ENOENT ? std::optional(result) : std::nullopt;
        result.exists = true;
        if (!S_ISLNK(result.status.st_mode))
            return result;
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error || target.empty())
            return std::nullopt;
        // A relative link names a file from the link's own folder.
        path = target.is_absolute() ? target.string()
                                    : (std::filesystem::path(path).parent_path() / target).string();
    }
    return std::nullopt;
}

bool MayWriteInPlace(const FollowedPath& file)
{
    constexpr mode_t kAnyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;
    return (file.status.st_mode & kAnyWriteBit) != 0 &&
           ::faccessat(AT_FDCWD, file.path.c_str(), W_OK, AT_EACCESS) == 0;
}

} // namespace

std::optional<SettingsFileTarget> ResolveSettingsFileTarget(const std::string& path)
{
    if (path.empty())
        return std::nullopt;
    const std::optional<FollowedPath> file = FollowLinks(path);
    if (!file)
        return std::nullopt;
    if (!file->exists)
        return SettingsFileTarget{file->path, FileAttributes{kNewSettingsFileMode}};
    if (!S_ISREG(file->status.st_mode) || !MayWriteInPlace(*file))
        return std::nullopt;
    return SettingsFileTarget{
        file->path, FileAttributes{static_cast<mode_t>(file->status.st_mode & 07777), file->status.st_uid,
                                   file->status.st_gid}};
}
