#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// Stops a save of a settings file at one of its steps, in a child process, as a debugger, a
// suspended job or a busy machine stops a program, and makes its later steps fail as a full or a
// failing disk makes them fail: the test program's own fsync, renameat2, write and fallocate come
// before the C library's, for the libraries it loads as for its own code (exported:
// tarvo_test_savesteps in CMakeLists.txt), and act when the file they are given is a temporary
// file of the watched settings file. Its flock lets saves go on without the savers' turn.

namespace tarvo::test {

enum class SaveStep {
    Flush,   // the temporary file is written and flushed, right before it takes the file's place
    Replace, // renameat2, which puts it in place (a swap, or a rename only where there is none), is entered
    Swapped, // a swap (renameat2, RENAME_EXCHANGE) has put it in place and returned
};

// What a save meets from one of its steps on.
enum class SaveFault {
    None,
    DiskFull,          // a write or fallocate needing disk space that the temporary file does not
                       // hold yet fails (ENOSPC); writes into space it holds go on
    WriteError,        // every write or fallocate of a temporary file fails (EIO)
    WriteAndSwapError, // ... and so does every renameat2 of one (EIO)
};

// One stop of a saver: the step, and what it meets from there on when it goes on.
struct SaveStop {
    SaveStep step = SaveStep::Flush;
    SaveFault fault = SaveFault::None;
};

// From now on, `act` runs each time this process's save of `settingsPath` reaches `step`
// (temporary files of the file that the path names, links followed).
void ActAtSaveStep(SaveStep step, const std::string& settingsPath, std::function<void()> act);
// Stops acting.
void StopActingAtSaveSteps();

// While it lives, renameat2 in this process (and in children forked meanwhile) answers EINVAL to
// any flag, a swap (RENAME_EXCHANGE) or a rename only where there is no file (RENAME_NOREPLACE),
// as a file system that has neither does (FAT before Linux 6.0).
class RenamesWithoutFlags {
public:
    RenamesWithoutFlags();
    ~RenamesWithoutFlags();
    RenamesWithoutFlags(const RenamesWithoutFlags&) = delete;
    RenamesWithoutFlags& operator=(const RenamesWithoutFlags&) = delete;
};

// While it lives, saves in this process (and in children forked meanwhile) go on at once without
// the savers' turn, as one that waited out a stopped holder's turn goes on: an exclusive flock of
// a folder fails (ENOLCK), as on a file system without locks.
class SavesWithoutTheTurn {
public:
    SavesWithoutTheTurn();
    ~SavesWithoutTheTurn();
    SavesWithoutTheTurn(const SavesWithoutTheTurn&) = delete;
    SavesWithoutTheTurn& operator=(const SavesWithoutTheTurn&) = delete;
};

// A child process, killed and reaped when this goes unless it was handed on (Release).
class OwnedChild {
public:
    OwnedChild() = default;
    ~OwnedChild();
    OwnedChild(const OwnedChild&) = delete;
    OwnedChild& operator=(const OwnedChild&) = delete;

    // Forks: 0 in the child; in this process the child's pid (-1 when none was started).
    pid_t Fork() { return m_pid = ::fork(); }
    [[nodiscard]] pid_t Pid() const { return m_pid; }
    // The child, for a caller that reaps it or has reaped it; no longer killed here.
    pid_t Release();

private:
    pid_t m_pid = -1;
};

// Waits for the child process to end, at most `ceiling` (then it is killed); whether it ended on
// its own, with 0. The ceiling is far above any wait the child may take, so that a slow machine
// does not fail the test: only a child that never ends does.
bool EndsWithin(pid_t child, std::chrono::seconds ceiling);
// Runs `call` in a child process and waits for it to end, as above.
bool EndsWithin(const std::function<void()>& call, std::chrono::seconds ceiling);

// A save in another program (`save`, run in a child process), stopped (SIGSTOP) the first time
// it reaches `step` of a save of `settingsPath`; it holds the savers' turn meanwhile. Killed when
// this goes, unless it was let go on and ended.
class SaverStoppedAt {
public:
    SaverStoppedAt(SaveStep step, const std::string& settingsPath, const std::function<void()>& save);
    // Stopped at each of `stops` in turn: the first time it reaches the stop's step after the stop
    // before, meeting the stop's fault from there on.
    SaverStoppedAt(std::vector<SaveStop> stops, const std::string& settingsPath, const std::function<void()>& save);

    [[nodiscard]] bool Stopped() const { return m_stopped; }

    // Lets the save go on to its next stop; whether it stopped there.
    [[nodiscard]] bool GoesOnToNextStop();
    // Lets the save go on; whether it then ended normally (within a ceiling, as EndsWithin).
    [[nodiscard]] bool GoesOnAndEnds();

private:
    // Waits until the child stops or ends; whether it stopped.
    bool WaitsStopped();

    OwnedChild m_child;
    bool m_stopped = false;
};

} // namespace tarvo::test
