#include "common/settings/SettingsFileBytes.h"

#include "common/text/FileBytes.h"
#include "common/text/RegularFile.h"

int ReadSettingsFileBytes(const std::string& path, std::string& bytes)
{
    bytes.clear();
    const UniqueFd fd = OpenRegularFileForReading(path);
    return fd.Valid() ? ReadFileBytes(fd.Get(), kMaxSettingsFileSize, bytes) : 0;
}
