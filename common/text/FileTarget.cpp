#include "common/text/FileTarget.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace {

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
        if (error || target.empty()) {
            errno = error ? error.value() : ENOENT;
            return std::nullopt;
        }
        // A relative link names a file from the link's own folder.
        path = target.is_absolute() ? target.string()
                                    : (std::filesystem::path(path).parent_path() / target).string();
    }
    errno = ELOOP;
    return std::nullopt;
}

bool MayWriteInPlace(const FollowedPath& file)
{
    constexpr mode_t kAnyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;
    if ((file.status.st_mode & kAnyWriteBit) == 0) {
        errno = EACCES;
        return false;
    }
    return ::faccessat(AT_FDCWD, file.path.c_str(), W_OK, AT_EACCESS) == 0;
}

} // namespace

std::optional<FileTarget> ResolveFileTarget(const std::string& path)
{
    if (path.empty()) {
        errno = ENOENT;
        return std::nullopt;
    }
    const std::optional<FollowedPath> file = FollowLinks(path);
    if (!file)
        return std::nullopt;
    if (!file->exists)
        return FileTarget{file->path, false, {}};
    if (!S_ISREG(file->status.st_mode)) {
        errno = S_ISDIR(file->status.st_mode) ? EISDIR : EINVAL;
        return std::nullopt;
    }
    if (!MayWriteInPlace(*file))
        return std::nullopt;
    return FileTarget{file->path, true,
                      FileAttributes{static_cast<mode_t>(file->status.st_mode & 07777), file->status.st_uid,
                                     file->status.st_gid}};
}

std::string FolderOf(const FileTarget& target)
{
    const std::filesystem::path folder = std::filesystem::path(target.path).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}
