#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

namespace tarvo::test {

// Runs `body` in a child process and gives back the text it returned; nothing when the child did
// not return it: killed by its watchdog alarm after `watchdogSeconds` (a call that hangs fails
// the test instead of hanging it), or ended another way (killed for want of memory). The
// watchdog is far above any time the call may take, so that only a hang trips it.
inline std::optional<std::string> OutputOfChild(const std::function<std::string()>& body,
                                                unsigned watchdogSeconds = 10)
{
    int ends[2] = {-1, -1};
    if (::pipe(ends) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        ::alarm(watchdogSeconds);
        const std::string output = body();
        const bool written = ::write(ends[1], output.data(), output.size()) == static_cast<ssize_t>(output.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(ends[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(n));
    ::close(ends[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return output;
}

// The most memory this process has held at once so far, in KiB.
inline long PeakMemoryKiB()
{
    struct rusage usage {};
    return ::getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_maxrss : 0;
}

} // namespace tarvo::test
