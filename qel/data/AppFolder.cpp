/*
 * Holds the application folder in a function-local static string; ApplicationFolder fills it once
 * from the running program's location whenever nothing has been set.
 */
#include "qel/data/AppFolder.h"

#include <filesystem>
#include <system_error>

namespace {

std::string& Folder()
{
    static std::string folder;
    return folder;
}

std::string FolderOfRunningProgram()
{
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    // If the link cannot be read, the current directory is used instead.
    if (error)
        return ".";
    return exe.parent_path().string();
}

}  // namespace

void SetApplicationFolder(const std::string& folder)
{
    Folder() = folder;
}

std::string ApplicationFolder()
{
    if (Folder().empty())
        Folder() = FolderOfRunningProgram();
    return Folder();
}
