#include "common/text/FileBytes.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Closes a descriptor and, unless released, removes the temporary file it belongs to.
class TempFileGuard {
public:
    TempFileGuard(int fd, std::string path) : m_fd(fd), m_path(std::move(path)) {}
    ~TempFileGuard()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_kept)
            ::unlink(m_path.c_str());
    }
    TempFileGuard(const TempFileGuard&) = delete;
    TempFileGuard& operator=(const TempFileGuard&) = delete;

    [[nodiscard]] int Fd() const { return m_fd; }
    [[nodiscard]] const std::string& Path() const { return m_path; }
    [[nodiscard]] bool Close()
    {
        const int rc = ::close(m_fd);
        m_fd = -1;
        return rc == 0;
    }
    void Keep() { m_kept = true; }

private:
    int m_fd;
    std::string m_path;
    bool m_kept = false;
};

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

constexpr std::size_t kTempSuffixLength = 6; // the XXXXXX of mkstemp

// Whether `name` is `base` followed by "." and mkstemp's six letters or digits.
bool IsTempNameOf(std::string_view name, std::string_view base)
{
    if (name.size() != base.size() + 1 + kTempSuffixLength || name.substr(0, base.size()) != base ||
        name[base.size()] != '.')
        return false;
    for (const char c : name.substr(base.size() + 1))
        if (std::isalnum(static_cast<unsigned char>(c)) == 0)
            return false;
    return true;
}

// Removes one abandoned temporary file: only a regular file that no writer holds locked, and
// only the file that was opened (not one renamed into its place meanwhile).
void RemoveIfAbandoned(const std::string& tempPath)
{
    const int fd = ::open(tempPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return;
    struct stat opened {};
    struct stat named {};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
        ::lstat(tempPath.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
        named.st_ino == opened.st_ino)
        ::unlink(tempPath.c_str());
    ::close(fd);
}

} // namespace

void RemoveAbandonedTempFiles(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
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

int ReadFileBytes(const std::string& path, std::string& bytes)
{
    bytes.clear();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return 0;
    char buffer[65536];
    bool ok = true;
    for (;;) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, file);
        bytes.append(buffer, n);
        if (n < sizeof buffer) {
            ok = std::ferror(file) == 0;
            break;
        }
    }
    std::fclose(file);
    if (!ok)
        bytes.clear();
    return ok ? 1 : 0;
}

int WriteFileAtomically(const std::string& path, std::string_view bytes, mode_t mode)
{
    return WriteFileAtomically(path, bytes, FileAttributes{mode});
}

int WriteFileAtomically(const std::string& path, std::string_view bytes, const FileAttributes& attributes)
{
    if (path.empty())
        return 0;
    RemoveAbandonedTempFiles(path);
    std::string pattern = path + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return 0;
    TempFileGuard temp(fd, name.data());
    // The lock tells other writers' clean-up that this temporary file is in use; it is held
    // until the file has its final name. The owner goes first: a change of owner clears the
    // set-user and set-group bits that the mode may carry.
    const bool ownerKept =
        attributes.owner == static_cast<uid_t>(-1) && attributes.group == static_cast<gid_t>(-1);
    if (::flock(temp.Fd(), LOCK_EX) != 0 ||
        (!ownerKept && ::fchown(temp.Fd(), attributes.owner, attributes.group) != 0) ||
        ::fchmod(temp.Fd(), attributes.mode) != 0 ||
        !WriteAll(temp.Fd(), bytes) || ::fsync(temp.Fd()) != 0)
        return 0;
    if (::rename(temp.Path().c_str(), path.c_str()) != 0)
        return 0;
    temp.Keep();
    return 1;
}
