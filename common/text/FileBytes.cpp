#include "common/text/FileBytes.h"

#include "common/text/FileTarget.h"
#include "common/text/TempFile.h"
#include "common/text/UniqueFd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <limits>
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

// Readies the open, empty file `fd` with `prepare`, fills it with `bytes` and flushes it to disk.
bool FillAndFlush(int fd, std::string_view bytes, const std::function<bool(int fd)>& prepare)
{
    return prepare(fd) && WriteAll(fd, bytes) && ::fsync(fd) == 0;
}

// A `prepare` for FillAndFlush that gives the file all of `attributes`.
auto GivingAll(const FileAttributes& attributes)
{
    return [&attributes](int fd) { return GiveAllAttributes(fd, attributes); };
}

} // namespace

int ReadFileBytes(const std::string& path, std::string& bytes)
{
    bytes.clear();
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    return fd.Valid() ? ReadFileBytes(fd.Get(), bytes) : 0;
}

int ReadFileBytes(int fd, std::string& bytes)
{
    return ReadFileBytes(fd, std::numeric_limits<std::size_t>::max(), bytes);
}

int ReadFileBytes(int fd, std::size_t maxBytes, std::string& bytes)
{
    bytes.clear();
    char buffer[65536];
    // A pipe or a terminal cannot be read at an offset (ESPIPE): it is read on from where it is.
    bool sequential = false;
    for (off_t offset = 0;;) {
        // One byte past the bound tells a file that holds more from one that ends there.
        const std::size_t room = maxBytes - bytes.size();
        const std::size_t want = room < sizeof buffer ? room + 1 : sizeof buffer;
        const ssize_t n = sequential ? ::read(fd, buffer, want) : ::pread(fd, buffer, want, offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == ESPIPE && !sequential) {
            sequential = true;
            continue;
        }
        if (n < 0) {
            bytes.clear();
            return 0;
        }
        if (n == 0)
            return 1;
        if (static_cast<std::size_t>(n) > room) {
            bytes.clear();
            errno = EFBIG;
            return 0;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
        offset += n;
    }
}

namespace {

// The mode a temporary file is made with (less the umask): the writer's alone, or that of any
// new file.
constexpr mode_t kPrivateCreateMode = 0600;
constexpr mode_t kOrdinaryCreateMode = 0666;

// Fills a new temporary file of `path`, created with `createMode` and readied by `prepare`,
// and flushes it to disk.
std::optional<TempFile> FlushedTempFile(const std::string& path, std::string_view bytes, mode_t createMode,
                                        const std::function<bool(int fd)>& prepare)
{
    std::optional<TempFile> temp = TempFile::CreateFor(path, createMode);
    if (!temp)
        return std::nullopt;
    if (FillAndFlush(temp->Fd(), bytes, prepare))
        return temp;
    const int error = errno;
    temp.reset(); // removes the file
    errno = error;
    return std::nullopt;
}

// Replaces `path` by a new file that FlushedTempFile fills, once the abandoned temporary files of
// `path` are gone.
int WriteThroughTempFile(const std::string& path, std::string_view bytes, mode_t createMode,
                         const std::function<bool(int fd)>& prepare)
{
    if (path.empty()) {
        errno = ENOENT;
        return 0;
    }
    RemoveAbandonedTempFiles(path);
    std::optional<TempFile> temp = FlushedTempFile(path, bytes, createMode, prepare);
    if (temp && temp->RenameOver(path))
        return 1;
    const int error = errno;
    temp.reset(); // removes the file
    errno = error;
    return 0;
}

} // namespace

int WriteFileAtomically(const std::string& path, std::string_view bytes, mode_t mode)
{
    return WriteFileAtomically(path, bytes, FileAttributes{mode});
}

int WriteFileAtomically(const std::string& path, std::string_view bytes, const FileAttributes& attributes)
{
    return WriteThroughTempFile(path, bytes, kPrivateCreateMode, GivingAll(attributes));
}

std::optional<TempFile> WriteFlushedTempFile(const std::string& path, std::string_view bytes,
                                             const FileAttributes& attributes)
{
    if (path.empty()) {
        errno = ENOENT;
        return std::nullopt;
    }
    return FlushedTempFile(path, bytes, kPrivateCreateMode, GivingAll(attributes));
}

std::optional<TempFile> ReserveTempFile(const std::string& path, off_t size)
{
    std::optional<TempFile> temp = TempFile::CreateFor(path, kPrivateCreateMode);
    if (!temp)
        return std::nullopt;
    // Kept empty: the space lies beyond its end, where the writes that fill it land.
    if (::fallocate(temp->Fd(), FALLOC_FL_KEEP_SIZE, 0, size) == 0 || errno == EOPNOTSUPP)
        return temp;
    const int error = errno;
    temp.reset(); // removes the file
    errno = error;
    return std::nullopt;
}

bool FillReservedTempFile(TempFile& temp, std::string_view bytes, const FileAttributes& attributes)
{
    return FillAndFlush(temp.Fd(), bytes, GivingAll(attributes));
}

int SaveFileAtomically(const std::string& path, std::string_view bytes)
{
    const std::optional<FileTarget> target = ResolveFileTarget(path);
    if (!target)
        return 0;
    if (!target->exists)
        return WriteThroughTempFile(target->path, bytes, kOrdinaryCreateMode, [](int) { return true; });
    // Made for the writer alone, then given the old file's owner, group and mode: the new bytes
    // are never open to more users than the old ones were.
    return WriteThroughTempFile(target->path, bytes, kPrivateCreateMode, [&](int fd) {
        GiveAttributesAsAllowed(fd, target->attributes);
        return true;
    });
}
