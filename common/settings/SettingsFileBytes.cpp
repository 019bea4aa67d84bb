#include "common/settings/SettingsFileBytes.h"

#include "common/text/FileBytes.h"
#include "common/text/RegularFile.h"

int ReadSettingsFileBytes(const std::string& path, std::string& bytes)
{
    bytes.clear();
    const UniqueFd fd = OpenRegularFileForReading(path);
    return fd.Valid() ? ReadSettingsFileBytes(fd.Get(), bytes) : 0;
}

int ReadSettingsFileBytes(int fd, std::string& bytes)
{
    return ReadFileBytes(fd, kMaxSettingsFileSize, bytes);
}
