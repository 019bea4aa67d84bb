#include "SettingsSaveSteps.h"

#include <dlfcn.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <thread>
#include <utility>

namespace {

struct Watch {
    tarvo::test::SaveStep step = tarvo::test::SaveStep::Flush;
    std::string tempPrefix; // "<settings file>.tarvo-tmp-", links resolved
    std::function<void()> act;
};
Watch g_watch;
bool g_renamesWithoutFlags = false;

bool IsWatchedTempFile(tarvo::test::SaveStep step, const std::string& path)
{
    return g_watch.act && g_watch.step == step && path.rfind(g_watch.tempPrefix, 0) == 0;
}

void ActIfWatched(tarvo::test::SaveStep step, const std::string& path)
{
    if (IsWatchedTempFile(step, path)) {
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

} // namespace

extern "C" __attribute__((visibility("default"))) int fsync(int fd)
{
    using Fsync = int (*)(int);
    static const auto flushToDisk = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    const int result = flushToDisk(fd);
    if (g_watch.act)
        ActIfWatched(tarvo::test::SaveStep::Flush, PathOfFd(fd));
    return result;
}

extern "C" __attribute__((visibility("default"))) int renameat2(int oldDirFd, const char* oldPath, int newDirFd,
                                                                const char* newPath, unsigned int flags)
{
    using Renameat2 = int (*)(int, const char*, int, const char*, unsigned int);
    static const auto realRenameat2 = reinterpret_cast<Renameat2>(::dlsym(RTLD_NEXT, "renameat2"));
    if (g_watch.act && oldPath != nullptr)
        ActIfWatched(tarvo::test::SaveStep::Replace, oldPath);
    if (g_renamesWithoutFlags && flags != 0) {
        errno = EINVAL;
        return -1;
    }
    return realRenameat2(oldDirFd, oldPath, newDirFd, newPath, flags);
}

namespace tarvo::test {

void ActAtSaveStep(SaveStep step, const std::string& settingsPath, std::function<void()> act)
{
    g_watch = {step, std::filesystem::weakly_canonical(settingsPath).string() + ".tarvo-tmp-", std::move(act)};
}

void StopActingAtSaveSteps() { g_watch = {}; }

RenamesWithoutFlags::RenamesWithoutFlags() { g_renamesWithoutFlags = true; }

RenamesWithoutFlags::~RenamesWithoutFlags() { g_renamesWithoutFlags = false; }

OwnedChild::~OwnedChild()
{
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
    if (child == 0) {
        call();
        ::_exit(0);
    }
    return child > 0 && EndsWithin(child, ceiling);
}

SaverStoppedAt::SaverStoppedAt(SaveStep step, const std::string& settingsPath, const std::function<void()>& save)
{
    const pid_t pid = m_child.Fork();
    if (pid == 0) {
        ActAtSaveStep(step, settingsPath, [] {
            StopActingAtSaveSteps();
            ::raise(SIGSTOP);
        });
        save();
        ::_exit(0);
    }
    int status = 0;
    const bool waited = pid > 0 && ::waitpid(pid, &status, WUNTRACED) == pid;
    m_stopped = waited && WIFSTOPPED(status);
    if (waited && !m_stopped)
        m_child.Release(); // it ended without stopping at that step
}

bool SaverStoppedAt::GoesOnAndEnds()
{
    if (!m_stopped || ::kill(m_child.Pid(), SIGCONT) != 0)
        return false;
    return EndsWithin(m_child.Release(), std::chrono::seconds(120));
}

} // namespace tarvo::test
