#include "common/settings/SettingsFileUpdate.h"

#include "common/settings/SettingsFileTarget.h"
#include "common/settings/SettingsFileTurn.h"
#include "common/settings/SettingsSave.h"

#include <cerrno>
#include <optional>

namespace {

// Reads of the file, each when a file appeared where there was none, went, or was saved by another
// program after it was read, before anything of this save was in place: the bound only stops a
// save that would otherwise never end.
constexpr int kReads = 5;

} // namespace

SettingsUpdate UpdateSettingsFile(const std::string& path, std::string_view rootName, const SettingsChange& change,
                                  MissingSettingsFile missing)
{
    const std::optional<SettingsFileTarget> target = ResolveSettingsFileTarget(path);
    if (!target)
        return SettingsUpdate::Refused;
    const SettingsFileTurn turn(target->path);
    if (turn.NoFolder()) {
        errno = ENOTDIR;
        return SettingsUpdate::Failed;
    }
    turn.RemoveAbandonedSaves();
    SettingsSave save(target->path, rootName, change);
    for (int read = 0; read < kReads; ++read) {
        const SettingsSaveStep step = save.ReadAndSave(missing, read + 1 < kReads);
        if (!step.readAgain)
            return step.result;
    }
    return SettingsUpdate::Failed;
}

void RemoveAbandonedSaves(const std::string& path)
{
    const std::optional<SettingsFileTarget> target = ResolveSettingsFileTarget(path);
    if (!target)
        return;
    SettingsFileTurn(target->path, std::chrono::milliseconds::zero()).RemoveAbandonedSaves();
}
