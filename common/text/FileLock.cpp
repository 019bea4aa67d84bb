#include "common/text/FileLock.h"

#include <fcntl.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace {

// One blocking wait for a lock, shared by the caller and the helper that waits.
struct LockWait {
    std::mutex mutex;
    std::condition_variable done;
    UniqueFd fd;             // the open folder, with the lock once `locked`
    bool finished = false;   // the helper's wait ended
    bool locked = false;     // ... with the lock
    bool abandoned = false;  // the caller no longer waits: the helper lets go of what it gets
};

void WaitForLock(const std::shared_ptr<LockWait>& wait, int fd)
{
    const bool locked = LockExclusively(fd);
    const std::lock_guard guard(wait->mutex);
    if (wait->abandoned) {
        wait->fd = UniqueFd(); // lets go of the lock, if it was had
        return;
    }
    wait->finished = true;
    wait->locked = locked;
    wait->done.notify_one();
}

} // namespace

LockedFolder OpenFolderLockedWithin(const std::string& path, std::chrono::milliseconds patience)
{
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY));
    if (!fd.Valid()) {
        LockedFolder none;
        none.noFolder = errno == ENOTDIR;
        return none;
    }
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) == 0)
        return {std::move(fd), false};
    if ((errno != EWOULDBLOCK && errno != EINTR) || patience <= std::chrono::milliseconds::zero())
        return {};

    auto wait = std::make_shared<LockWait>();
    const int rawFd = fd.Get();
    wait->fd = std::move(fd); // the helper may outlive this call: the shared state owns the file
    try {
        std::thread(WaitForLock, wait, rawFd).detach();
    } catch (const std::system_error&) {
        return {};
    }
    LockedFolder result;
    result.waited = true;
    std::unique_lock guard(wait->mutex);
    if (!wait->done.wait_for(guard, patience, [&] { return wait->finished; })) {
        wait->abandoned = true;
        return result;
    }
    if (wait->locked)
        result.fd = std::move(wait->fd);
    return result;
}
