#include "common/text/TempFile.h"

#include "common/text/FileLock.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view kTempMarker = ".tarvo-tmp-";
constexpr std::size_t kRandomLength = 6; // letters and digits
constexpr std::string_view kNameCharacters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// A fresh name can be taken already, or lose its file to a clean-up in the moment before its
// lock; one more try then is nearly always enough, the bound only stops a loop that would never
// end.
constexpr int kCreateAttempts = 100;

bool IsAsciiLetterOrDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Whether `name`, a name inside a folder, is one of TempFile's names for the file `base`.
bool IsTempNameOf(std::string_view name, std::string_view base)
{
    if (name.size() != base.size() + kTempMarker.size() + kRandomLength ||
        name.substr(0, base.size()) != base || name.substr(base.size(), kTempMarker.size()) != kTempMarker)
        return false;
    for (const char c : name.substr(base.size() + kTempMarker.size()))
        if (!IsAsciiLetterOrDigit(c))
            return false;
    return true;
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether `path` still names the open file `fd`.
bool StillNamed(int fd, const std::string& path)
{
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && opened.st_nlink > 0 && ::lstat(path.c_str(), &named) == 0 &&
           SameFile(opened, named);
}

// Removes one abandoned temporary file: only a regular file that no writer holds locked, and
// only the file that was locked (not one that took its name meanwhile).
void RemoveIfAbandoned(const std::string& tempPath)
{
    struct stat named {};
    if (::lstat(tempPath.c_str(), &named) != 0 || !S_ISREG(named.st_mode))
        return;
    const UniqueFd fd(::open(tempPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    struct stat opened {};
    if (fd.Valid() && ::flock(fd.Get(), LOCK_EX | LOCK_NB) == 0 && ::fstat(fd.Get(), &opened) == 0 &&
        S_ISREG(opened.st_mode) && StillNamed(fd.Get(), tempPath))
        ::unlink(tempPath.c_str());
}

// A name for a new temporary file of `target`.
std::string RandomTempName(const std::string& target)
{
    static thread_local std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kNameCharacters.size() - 1);
    std::string name = target + std::string(kTempMarker);
    for (std::size_t i = 0; i < kRandomLength; ++i)
        name += kNameCharacters[pick(generator)];
    return name;
}

} // namespace

TempFile::TempFile(UniqueFd fd, std::string path) : m_fd(std::move(fd)), m_path(std::move(path)) {}

TempFile::TempFile(TempFile&& other) noexcept
    : m_fd(std::move(other.m_fd)), m_path(std::exchange(other.m_path, std::string()))
{
}

TempFile::~TempFile()
{
    // Removed while still locked: the name cannot belong to anybody else yet.
    if (!m_path.empty())
        ::unlink(m_path.c_str());
}

std::optional<TempFile> TempFile::CreateFor(const std::string& target, mode_t mode)
{
    if (target.empty()) {
        errno = ENOENT;
        return std::nullopt;
    }
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        std::string path = RandomTempName(target);
        // Created as any new file is, the umask and the folder's default access list applied.
        UniqueFd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, mode));
        if (!fd.Valid()) {
            if (errno == EEXIST)
                continue;
            return std::nullopt;
        }
        if (!LockExclusively(fd.Get())) {
            const int error = errno;
            if (StillNamed(fd.Get(), path))
                ::unlink(path.c_str());
            errno = error;
            return std::nullopt;
        }
        // Between the create and the lock another writer's clean-up may have taken the unlocked
        // file away; a file that lost its name is left, and a new one made.
        if (StillNamed(fd.Get(), path))
            return TempFile(std::move(fd), std::move(path));
    }
    errno = EAGAIN;
    return std::nullopt;
}

bool TempFile::RenameOver(const std::string& target)
{
    if (m_path.empty() || ::rename(m_path.c_str(), target.c_str()) != 0)
        return false;
    m_path.clear();
    return true;
}

void RemoveAbandonedTempFiles(const std::string& target)
{
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    if (base.empty())
        return;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir)
        return;
    std::vector<std::string> abandoned;
    while (const dirent* entry = ::readdir(dir.get()))
        if (IsTempNameOf(entry->d_name, base))
            abandoned.push_back(folder == "." ? entry->d_name : folder + entry->d_name);
    for (const std::string& tempPath : abandoned)
        RemoveIfAbandoned(tempPath);
}
