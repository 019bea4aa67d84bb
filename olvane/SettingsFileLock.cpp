#include "olvane/SettingsFileLock.h"

#include "common/settings/SettingsFileTarget.h"
#include "common/text/FileLock.h"

#include <fcntl.h>

#include <filesystem>
#include <optional>
#include <utility>

SettingsFileLock::SettingsFileLock(const std::string& settingsPath)
{
    // A file that must not be replaced is not saved: nothing to take turns for.
    const std::optional<SettingsFileTarget> target = ResolveSettingsFileTarget(settingsPath);
    if (!target)
        return;
    // The folder, not the file: the file is replaced by every save, and may not exist yet.
    const std::filesystem::path folder = std::filesystem::path(target->path).parent_path();
    UniqueFd fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.Valid())
        return;
    if (LockExclusivelyWithin(fd.Get(), kTurnWait))
        m_folder = std::move(fd);
}
