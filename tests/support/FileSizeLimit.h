#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace tarvo::test {

// What happens to a write that would make a file larger than the limit.
enum class AtFileSizeLimit {
    FailWrite,  // the write fails (EFBIG), as on a full disk
    Kill,       // the process ends by a signal in the middle of its write, as when killed
};

// How a child process ended: its exit status, or the signal that ended it (then status is -1).
struct ChildEnd {
    int status = -1;
    int signal = 0;
};

// Runs `work` in a child process whose files cannot grow past `limit` bytes; the child exits
// with work's result. Works the same for root and other users, on any file system.
inline ChildEnd RunWithFileSizeLimit(rlim_t limit, AtFileSizeLimit atLimit, const std::function<int()>& work)
{
    std::fflush(nullptr);  // nothing buffered is written twice
    const pid_t child = ::fork();
    if (child < 0)
        return {};
    if (child == 0) {
        const rlimit noCore{0, 0};
        const rlimit size{limit, limit};
        ::signal(SIGXFSZ, atLimit == AtFileSizeLimit::FailWrite ? SIG_IGN : SIG_DFL);
        if (::setrlimit(RLIMIT_CORE, &noCore) != 0 || ::setrlimit(RLIMIT_FSIZE, &size) != 0)
            ::_exit(125);
        ::_exit(work() & 0x7F);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return {};
    if (WIFSIGNALED(status))
        return {-1, WTERMSIG(status)};
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0};
}

// The names in a folder, to see that a failed write left nothing behind.
inline std::set<std::string> FileNamesIn(const std::string& folder)
{
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        names.insert(entry.path().filename().string());
    return names;
}

}  // namespace tarvo::test
