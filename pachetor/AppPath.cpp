/*
 * Returns the running program's folder, read from the /proc/self/exe link, or the current
 * directory when that link cannot be read.
 */
#include "pachetor/AppPath.h"

#include <filesystem>
#include <system_error>

std::string GetAppPath()
{
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return std::filesystem::current_path(error).string();
    return exe.parent_path().string();
}
