#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace tarvo::test {

// Runs `work(0)` to `work(count - 1)` in as many child processes at once, as separate programs
// would, and adds up the failures each returns (counted up to 254; a child that could not be
// started or did not end normally counts 255).
inline int FailuresInProcesses(int count, const std::function<int(int)>& work)
{
    constexpr int kNotRun = 255;
    std::vector<pid_t> children;
    int failures = 0;
    for (int i = 0; i < count; ++i) {
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(std::min(work(i), kNotRun - 1));
        if (child < 0)
            failures += kNotRun;
        else
            children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        const bool ended = ::waitpid(child, &status, 0) == child && WIFEXITED(status);
        failures += ended ? WEXITSTATUS(status) : kNotRun;
    }
    return failures;
}

} // namespace tarvo::test
