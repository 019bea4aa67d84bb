#include "common/settings/SettingsFileBytes.h"

#include "common/text/FileBytes.h"
#include "common/text/RegularFile.h"

#include <sys/stat.h>

#include <cerrno>

int ReadSettingsFileBytes(const std::string& path, std::string& bytes)
{
    bytes.clear();
    const UniqueFd fd = OpenRegularFileForReading(path);
    return fd.Valid() ? ReadSettingsFileBytes(fd.Get(), bytes) : 0;
}

int ReadSettingsFileBytes(int fd, std::string& bytes)
{
    bytes.clear();
    // A file that is larger already is refused unread; one that grows while it is read is
    // stopped at the bound.
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
        static_cast<unsigned long long>(status.st_size) > kMaxSettingsFileSize) {
        errno = EFBIG;
        return 0;
    }
    return ReadFileBytes(fd, kMaxSettingsFileSize, bytes);
}
