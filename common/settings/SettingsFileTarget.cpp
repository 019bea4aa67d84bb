/*
 * Resolves a save path, through ResolveFileTarget, to the file a save replaces, and picks the
 * attributes its replacement gets: the present file's own, or mode 0600 for a new one.
 */
#include "common/settings/SettingsFileTarget.h"

#include "common/text/FileTarget.h"

namespace {

constexpr mode_t kNewSettingsFileMode = 0600;

} // namespace

std::optional<SettingsFileTarget> ResolveSettingsFileTarget(const std::string& path)
{
    const std::optional<FileTarget> file = ResolveFileTarget(path);
    if (!file)
        return std::nullopt;
    return SettingsFileTarget{file->path, file->exists ? file->attributes : FileAttributes{kNewSettingsFileMode}};
}
