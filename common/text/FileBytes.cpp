#include "common/text/FileBytes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>

namespace {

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

} // namespace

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
    std::optional<TempFile> temp = TempFile::CreateFor(path);
    if (!temp)
        return 0;
    // The owner goes first: a change of owner clears the set-user and set-group bits that the
    // mode may carry.
    const bool ownerKept =
        attributes.owner == static_cast<uid_t>(-1) && attributes.group == static_cast<gid_t>(-1);
    if ((!ownerKept && ::fchown(temp->Fd(), attributes.owner, attributes.group) != 0) ||
        ::fchmod(temp->Fd(), attributes.mode) != 0 || !WriteAll(temp->Fd(), bytes) || ::fsync(temp->Fd()) != 0)
        return 0;
    return temp->RenameOver(path) ? 1 : 0;
}
