/*
 * Replaces fsync, renameat2, write, fallocate and flock with wrappers that call the next
 * definition the dynamic linker finds. Before calling it, a wrapper may run a test's callback at a
 * chosen save step or fail with an injected error. Temp files of a settings save are recognised by
 * the link-resolved prefix "<settings file>.tarvo-tmp-". SaverStoppedAt forks a child that runs a
 * save and stops itself with SIGSTOP at each listed step, setting that step's fault first. The
 * parent inspects files while the child is stopped and resumes it with SIGCONT.
 */
#include "SettingsSaveSteps.h"

#include <dlfcn.h>
#include <sys/file.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>

namespace {

using tarvo::test::SaveFault;
using tarvo::test::SaveStep;

struct Watch {
    SaveStep step = SaveStep::Flush;
    std::string tempPrefix; // "<settings file>.tarvo-tmp-", links resolved
    std::function<void()> act;
};
Watch g_watch;
// What saves meet: set in a stopped saver's own process, read by the calls below.
SaveFault g_fault = SaveFault::None;
std::string g_faultPrefix;
bool g_renamesWithoutFlags = false;
// Read by flock, which every program calls: one load when nothing is asked of it.
std::atomic<bool> g_withoutTheTurn{false};

std::string TempPrefixOf(const std::string& settingsPath)
{
    // weakly_canonical resolves links even while the settings file does not exist yet, so a save
    // through a linked folder still matches.
    return std::filesystem::weakly_canonical(settingsPath).string() + ".tarvo-tmp-";
}

bool IsWatchedTempFile(SaveStep step, const std::string& path)
{
    return g_watch.act && g_watch.step == step && path.rfind(g_watch.tempPrefix, 0) == 0;
}

void ActIfWatched(SaveStep step, const std::string& path)
{
    if (IsWatchedTempFile(step, path)) {
        // Copied because act may call ActAtSaveStep, and assigning g_watch would destroy the
        // function while it runs.
        const std::function<void()> act = g_watch.act; // may change what is watched
        act();
    }
}

std::string PathOfFd(int fd)
{
    std::error_code error;
    const std::filesystem::path file = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), error);
    return error ? std::string() : file.string();
}

bool IsFaultyTempFile(const std::string& path)
{
    return g_fault != SaveFault::None && path.rfind(g_faultPrefix, 0) == 0;
}

// The error a write of `length` bytes at `offset` into the open file `fd` meets, or 0: a disk
// that is full gives no space beyond what the file holds already.
int WriteFault(int fd, off_t offset, off_t length)
{
    if (g_fault == SaveFault::None || !IsFaultyTempFile(PathOfFd(fd)))
        return 0;
    // Any fault other than DiskFull fails every write to the temp file with EIO.
    if (g_fault != SaveFault::DiskFull)
        return EIO;
    struct stat status {};
    // st_blocks counts 512-byte units, so a file of 8 blocks holds 4096 bytes: a 100-byte write at
    // offset 4000 needs 4100 and gets ENOSPC, while one at offset 0 passes.
    const off_t held = ::fstat(fd, &status) == 0 ? status.st_blocks * 512 : 0;
    return offset + length > held ? ENOSPC : 0;
}

template <typename Function>
Function Next(const char* name)
{
    // RTLD_NEXT finds the definition after this library's, so each wrapper reaches the real call,
    // looked up once into its static.
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" __attribute__((visibility("default"))) int fsync(int fd)
{
    static const auto flushToDisk = Next<int (*)(int)>("fsync");
    // The flush runs first, so a stop at Flush sees the temp file's data already synced.
    const int result = flushToDisk(fd);
    if (g_watch.act)
        ActIfWatched(SaveStep::Flush, PathOfFd(fd));
    return result;
}

extern "C" __attribute__((visibility("default"))) int renameat2(int oldDirFd, const char* oldPath, int newDirFd,
                                                                const char* newPath, unsigned int flags)
{
    static const auto realRenameat2 = Next<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    // Replace acts before the rename is attempted, so a fault set there already fails this same
    // rename.
    if (g_watch.act && oldPath != nullptr)
        ActIfWatched(SaveStep::Replace, oldPath);
    // While a RenamesWithoutFlags lives, any flagged rename, RENAME_EXCHANGE included, fails with
    // EINVAL.
    if (g_renamesWithoutFlags && flags != 0) {
        errno = EINVAL;
        return -1;
    }
    if (g_fault == SaveFault::WriteAndSwapError && oldPath != nullptr && IsFaultyTempFile(oldPath)) {
        errno = EIO;
        return -1;
    }
    const int result = realRenameat2(oldDirFd, oldPath, newDirFd, newPath, flags);
    if (result == 0 && (flags & RENAME_EXCHANGE) != 0 && g_watch.act && oldPath != nullptr)
        ActIfWatched(SaveStep::Swapped, oldPath);
    return result;
}

extern "C" __attribute__((visibility("default"))) ssize_t write(int fd, const void* buffer, size_t count)
{
    static const auto realWrite = Next<ssize_t (*)(int, const void*, size_t)>("write");
    if (g_fault != SaveFault::None) {
        if (const int error = WriteFault(fd, ::lseek(fd, 0, SEEK_CUR), static_cast<off_t>(count))) {
            errno = error;
            return -1;
        }
    }
    return realWrite(fd, buffer, count);
}

extern "C" __attribute__((visibility("default"))) int fallocate(int fd, int mode, off_t offset, off_t length)
{
    static const auto realFallocate = Next<int (*)(int, int, off_t, off_t)>("fallocate");
    if (g_fault != SaveFault::None) {
        if (const int error = WriteFault(fd, offset, length)) {
            errno = error;
            return -1;
        }
    }
    return realFallocate(fd, mode, offset, length);
}

// flock(2) shares its name with fcntl's struct flock.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
extern "C" __attribute__((visibility("default"))) int flock(int fd, int operation)
{
    static const auto realFlock = Next<int (*)(int, int)>("flock");
    struct stat status {};
    // Only exclusive locks on folders are refused, and the fstat runs only while
    // SavesWithoutTheTurn lives, because of the short-circuit.
    if (g_withoutTheTurn.load(std::memory_order_relaxed) && (operation & LOCK_EX) != 0 && ::fstat(fd, &status) == 0 &&
        S_ISDIR(status.st_mode)) {
        errno = ENOLCK;
        return -1;
    }
    return realFlock(fd, operation);
}
#pragma GCC diagnostic pop

namespace tarvo::test {

void ActAtSaveStep(SaveStep step, const std::string& settingsPath, std::function<void()> act)
{
    g_watch = {step, TempPrefixOf(settingsPath), std::move(act)};
}

void StopActingAtSaveSteps() { g_watch = {}; }

RenamesWithoutFlags::RenamesWithoutFlags() { g_renamesWithoutFlags = true; }

RenamesWithoutFlags::~RenamesWithoutFlags() { g_renamesWithoutFlags = false; }

SavesWithoutTheTurn::SavesWithoutTheTurn() { g_withoutTheTurn = true; }

SavesWithoutTheTurn::~SavesWithoutTheTurn() { g_withoutTheTurn = false; }

OwnedChild::~OwnedChild()
{
    // Killed, then reaped, so no zombie is left.
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
}

pid_t OwnedChild::Release() { return std::exchange(m_pid, -1); }

bool EndsWithin(pid_t child, std::chrono::seconds ceiling)
{
    const auto deadline = std::chrono::steady_clock::now() + ceiling;
    int status = 0;
    // Polls every 20 ms; past the ceiling the child is killed and reaped and the result is false,
    // while a normal exit with code 0 gives true.
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool EndsWithin(const std::function<void()>& call, std::chrono::seconds ceiling)
{
    const pid_t child = ::fork();
    // The child exits 0 once call returns, so a crash or call's own exit decides the result.
    if (child == 0) {
        call();
        ::_exit(0);
    }
    return child > 0 && EndsWithin(child, ceiling);
}

namespace {

// In the saver's process: stops at stops[next] and the ones after it, in turn.
void StopAt(const std::shared_ptr<const std::vector<SaveStop>>& stops, std::size_t next, const std::string& settingsPath)
{
    // Past the last stop the watch is cleared, so the rest of the save runs untouched.
    if (next == stops->size()) {
        StopActingAtSaveSteps();
        return;
    }
    ActAtSaveStep((*stops)[next].step, settingsPath, [=] {
        if ((*stops)[next].fault != SaveFault::None) {
            g_fault = (*stops)[next].fault;
            g_faultPrefix = TempPrefixOf(settingsPath);
        }
        // The next stop is armed and this step's fault is set before stopping. With stops {Flush,
        // Replace with WriteAndSwapError}, the child stops after the temp file's fsync; on
        // resuming it stops at the rename, which then fails with EIO.
        StopAt(stops, next + 1, settingsPath);
        ::raise(SIGSTOP);
    });
}

} // namespace

SaverStoppedAt::SaverStoppedAt(SaveStep step, const std::string& settingsPath, const std::function<void()>& save)
    : SaverStoppedAt(std::vector<SaveStop>{{step}}, settingsPath, save)
{
}

SaverStoppedAt::SaverStoppedAt(std::vector<SaveStop> stops, const std::string& settingsPath,
                               const std::function<void()>& save)
{
    const pid_t pid = m_child.Fork();
    if (pid == 0) {
        StopAt(std::make_shared<const std::vector<SaveStop>>(std::move(stops)), 0, settingsPath);
        save();
        ::_exit(0);
    }
    m_stopped = pid > 0 && WaitsStopped();
}

bool SaverStoppedAt::WaitsStopped()
{
    int status = 0;
    // WUNTRACED makes waitpid report a child that stopped, not only one that ended.
    const bool waited = ::waitpid(m_child.Pid(), &status, WUNTRACED) == m_child.Pid();
    const bool stopped = waited && WIFSTOPPED(status);
    // Releasing a child that has already been reaped keeps the destructor from signalling its id.
    if (waited && !stopped)
        m_child.Release(); // it ended without stopping at that step
    return stopped;
}

bool SaverStoppedAt::GoesOnToNextStop()
{
    // Short-circuits: a saver that is no longer stopped is never signalled again.
    m_stopped = m_stopped && ::kill(m_child.Pid(), SIGCONT) == 0 && WaitsStopped();
    return m_stopped;
}

bool SaverStoppedAt::GoesOnAndEnds()
{
    if (!m_stopped || ::kill(m_child.Pid(), SIGCONT) != 0)
        return false;
    m_stopped = false;
    // Released first because EndsWithin reaps the child itself, allowing up to 120 seconds for the
    // rest of the save.
    return EndsWithin(m_child.Release(), std::chrono::seconds(120));
}

} // namespace tarvo::test
