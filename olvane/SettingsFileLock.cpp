#include "olvane/SettingsFileLock.h"

#include "common/settings/SettingsFileTarget.h"

#include <fcntl.h>
#include <sys/file.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <thread>
#include <utility>

namespace {

// Tries for the exclusive lock on `fd` until `patience` has passed. flock cannot wait with a
// time limit, so the lock is tried without waiting, with pauses that grow from a quarter of a
// millisecond to 10 ms: short enough that setters taking turns at once lose little time, long
// enough that a setter waiting for a stopped holder costs next to nothing.
bool LockExclusivelyWithin(int fd, std::chrono::milliseconds patience)
{
    using Clock = std::chrono::steady_clock;
    constexpr std::chrono::milliseconds kLongestPause{10};
    const Clock::time_point deadline = Clock::now() + patience;
    std::chrono::microseconds pause{250};
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        const Clock::time_point now = Clock::now();
        if (now >= deadline)
            return false;
        std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - now));
        pause = std::min<std::chrono::microseconds>(pause * 2, kLongestPause);
    }
}

} // namespace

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
