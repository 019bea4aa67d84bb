#pragma once

// Marks a run of the exporter or importer for its lifetime. The library's progress callbacks
// let the caller's window handle its events during a run; a call that comes back from there
// while a run goes on is refused, since it would work on the very objects the run is using.
class RunFlag {
public:
    explicit RunFlag(bool& running) : running_(running) { running_ = true; }
    ~RunFlag() { running_ = false; }
    RunFlag(const RunFlag&) = delete;
    RunFlag& operator=(const RunFlag&) = delete;

private:
    bool& running_;
};
