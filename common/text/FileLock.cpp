#include "common/text/FileLock.h"

#include <algorithm>
#include <thread>

// flock cannot wait with a time limit, so the lock is tried without waiting, with pauses that
// grow from a quarter of a millisecond to 10 ms: short enough that writers taking turns at once
// lose little time, long enough that one waiting for a stopped holder costs next to nothing.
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
