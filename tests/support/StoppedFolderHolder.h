#pragma once

#include "SettingsSaveSteps.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace tarvo::test {

// Another program that took the setters' turn on a folder and was then stopped (SIGSTOP, as a
// debugger or a suspended job stops it): it holds the lock until it is killed, when this goes.
class StoppedFolderHolder {
public:
    explicit StoppedFolderHolder(const std::filesystem::path& folder)
    {
        int ready[2] = {-1, -1};
        if (::pipe(ready) != 0)
            return;
        const pid_t pid = m_child.Fork();
        if (pid == 0) {
            ::close(ready[0]);
            const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
            const char held = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
            (void)!::write(ready[1], &held, 1);
            ::raise(SIGSTOP);
            ::_exit(0);
        }
        ::close(ready[1]);
        char held = 'n';
        m_holding = pid > 0 && ::read(ready[0], &held, 1) == 1 && held == 'y';
        ::close(ready[0]);
        int status = 0;
        m_holding = m_holding && ::waitpid(pid, &status, WUNTRACED) == pid && WIFSTOPPED(status);
    }

    // Whether the folder is locked by a stopped process.
    [[nodiscard]] bool Holding() const { return m_holding; }

private:
    OwnedChild m_child;
    bool m_holding = false;
};

// How many descriptors of this process have `folder` open: a setter that asked for the turn and
// waited leaves one, in the thread still blocked on the lock.
inline int DescriptorsOpenOn(const std::filesystem::path& folder)
{
    struct stat wanted {};
    if (::stat(folder.c_str(), &wanted) != 0)
        return -1;
    int count = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        struct stat opened {};
        if (::stat(entry.path().c_str(), &opened) == 0 && opened.st_dev == wanted.st_dev &&
            opened.st_ino == wanted.st_ino)
            ++count;
    }
    return count;
}

} // namespace tarvo::test
