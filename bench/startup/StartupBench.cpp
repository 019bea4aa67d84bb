// Start-up of the main program to a shown main window on Qt's offscreen platform, beside an
// empty QMainWindow program, one child process per start, the two alternating. Each time runs
// from the spawn to the moment the program reports its window shown. The counters give the
// medians, their ratio, the medians to the end of each process and each program's peak memory.
#include "common/settings/SettingsFile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct Start {
    double shownSeconds = 0;  // from the spawn to the shown main window
    double exitSeconds = 0;   // from the spawn to the end of the process
    double peakMiB = 0;
    bool ok = false;
};

double Monotonic()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Runs the program to its end, reading the moment it reports its window shown.
Start Run(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    Start start;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return start;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const double begin = Monotonic();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::string output;
    char buffer[256];
    for (ssize_t n = 0; spawned == 0 && (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<size_t>(n));
    close(pipeEnds[0]);
    if (spawned != 0)
        return start;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return start;
    start.exitSeconds = Monotonic() - begin;
    start.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    const size_t at = output.find("shown ");
    if (at == std::string::npos)
        return start;
    start.shownSeconds = std::strtod(output.c_str() + at + 6, nullptr) - begin;
    start.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return start;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// An application folder with the settings file of an agent whose database is not reached at
// start (the main window shows "not connected").
class AppFolder {
public:
    AppFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "tarvo-startup-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder");
        path_ = pattern;
        CSettingsFile file;
        if (!file.Load("TARVO", ""))
            throw std::runtime_error("cannot make a settings document");
        file.SetString("DB", "server", (path_ / "no-server").string());
        file.SetString("DB", "database_server", "qel");
        file.SetString("PERSOANA", "procesat", "1");
        file.SetString("PERSOANA", "id", "17");
        file.SetString("PERSOANA", "denumire", "SC Padurea Verde SRL");
        if (!file.Save((path_ / "Tarvo_Agent.cfg").string()))
            throw std::runtime_error("cannot write the settings file");
    }
    ~AppFolder()
    {
        std::error_code error;
        fs::remove_all(path_, error);
    }
    AppFolder(const AppFolder&) = delete;
    AppFolder& operator=(const AppFolder&) = delete;
    [[nodiscard]] std::string Path() const { return path_.string(); }

private:
    fs::path path_;
};

void StartToShownMainWindow(benchmark::State& state)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const AppFolder folder;
    std::vector<double> qel, anchor, qelExit, anchorExit, qelPeak, anchorPeak;
    for (auto _ : state) {
        const Start program = Run({QEL_STARTUP_PROGRAM, folder.Path()});
        const Start empty = Run({EMPTY_MAIN_WINDOW_PROGRAM});
        if (!program.ok || !empty.ok) {
            state.SkipWithError(program.ok ? "the empty main window failed" : "the main program's start failed");
            break;
        }
        state.SetIterationTime(program.shownSeconds);
        qel.push_back(program.shownSeconds);
        anchor.push_back(empty.shownSeconds);
        qelExit.push_back(program.exitSeconds);
        anchorExit.push_back(empty.exitSeconds);
        qelPeak.push_back(program.peakMiB);
        anchorPeak.push_back(empty.peakMiB);
    }
    state.counters["qel_s"] = Median(qel);
    state.counters["anchor_s"] = Median(anchor);
    state.counters["ratio"] = Median(anchor) > 0 ? Median(qel) / Median(anchor) : 0.0;
    state.counters["qel_exit_s"] = Median(qelExit);
    state.counters["anchor_exit_s"] = Median(anchorExit);
    state.counters["qel_peak_MiB"] = Median(qelPeak);
    state.counters["anchor_peak_MiB"] = Median(anchorPeak);
}
BENCHMARK(StartToShownMainWindow)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
