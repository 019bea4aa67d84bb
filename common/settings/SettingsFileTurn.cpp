#include "common/settings/SettingsFileTurn.h"

#include "common/text/FileLock.h"
#include "common/text/TempFile.h"

#include <filesystem>
#include <thread>

namespace {

// Long enough for a saver woken by the kernel to take the turn, short beside a save.
constexpr std::chrono::milliseconds kPauseAfterContention{1};

} // namespace

SettingsFileTurn::SettingsFileTurn(const std::string& settingsPath, std::chrono::milliseconds patience)
    : m_settingsPath(settingsPath)
{
    // The folder, not the file: the file is replaced by every save, and may not exist yet.
    const std::filesystem::path folder = std::filesystem::path(settingsPath).parent_path();
    LockedFolder locked = OpenFolderLockedWithin(folder.empty() ? "." : folder.string(), patience);
    m_folder = std::move(locked.fd);
    m_waited = locked.waited;
    m_noFolder = locked.noFolder;
}

void SettingsFileTurn::RemoveAbandonedSaves() const
{
    if (Held())
        RemoveAbandonedTempFiles(m_settingsPath);
}

SettingsFileTurn::~SettingsFileTurn()
{
    const bool othersWait = m_folder.Valid() && m_waited;
    m_folder = UniqueFd();
    // The program's next save would otherwise often take the turn again before a saver that the
    // kernel woke when it was let go runs at all.
    if (othersWait)
        std::this_thread::sleep_for(kPauseAfterContention);
}
