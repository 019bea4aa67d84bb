#include "common/text/FileCopy.h"

#include "common/text/FileBytes.h"

#include <filesystem>
#include <system_error>

int CopyFileAtomically(const std::string& source, const std::string& target)
{
    // Replacing a file by a copy of itself would at best rewrite it; compared by device and
    // inode, as names and links can hide that both are one file.
    std::error_code error;
    if (std::filesystem::equivalent(source, target, error) && !error)
        return 1;
    std::string bytes;
    if (!ReadFileBytes(source, bytes))
        return 0;
    return SaveFileAtomically(target, bytes);
}
