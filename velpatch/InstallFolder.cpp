/*
 * Locates and checks the agent's installation folder, and confines names from the patch file list
 * to it. SafeRelativePath does this first by text, and ParentStaysInside then does it by resolved
 * links.
 */
#include "velpatch/InstallFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string DefaultInstallFolder()
{
    const char* value = std::getenv("TARVO_INSTALL_DIR");
    return value && *value ? std::string(value) : std::string("/opt/tarvo-agent");
}

bool IsInstallFolder(const std::string& folder)
{
    std::error_code ec;
    return !folder.empty() && fs::is_regular_file(fs::path(folder) / kAgentSettingsFileName, ec);
}

std::optional<std::string> SafeRelativePath(const std::string& name)
{
    std::string path;
    std::string part;
    // flush ends one component: ".." fails the whole name, "" and "." are dropped, and any other
    // part joins path after a '/'.
    const auto flush = [&]() -> bool {
        if (part == "..")
            return false;
        if (!part.empty() && part != ".")
            path += (path.empty() ? "" : "/") + part;
        part.clear();
        return true;
    };
    if (name.empty() || name[0] == '/' || name[0] == '\\' || (name.size() > 1 && name[1] == ':'))
        return std::nullopt;
    // Example: "./Rapoarte//a.xml" gives the parts ".", "Rapoarte", "" and "a.xml", and yields
    // "Rapoarte/a.xml".
    for (const char c : name) {
        if (c == '\0')
            return std::nullopt;
        if (c == '/' || c == '\\') {
            if (!flush())
                return std::nullopt;
        } else {
            part += c;
        }
    }
    if (!flush() || path.empty())
        return std::nullopt;
    return path;
}

bool ParentStaysInside(const std::string& root, const std::string& path)
{
    std::error_code ec;
    const fs::path base = fs::canonical(root, ec);
    if (ec)
        return false;
    const fs::path parent = fs::canonical(fs::path(path).parent_path(), ec);
    if (ec)
        return false;
    auto b = base.begin();
    auto p = parent.begin();
    // Each component of the resolved root must match the resolved parent's component in turn. The
    // parent may be longer, so the root itself counts as inside.
    for (; b != base.end(); ++b, ++p)
        if (p == parent.end() || *p != *b)
            return false;
    return true;
}
