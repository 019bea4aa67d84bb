// Setters of one settings file at once: N programs, each setting M keys of its own through the
// settings-access library, as fast as they can. Counters: the values that do not read back once
// all are done ("lost", which must stay 0), and the longest single set ("slowest_set_ms", which
// must stay well under the five seconds a setter waits for a stopped holder of the turn). The
// "busy" runs keep every processor of the machine busy with spinning programs meanwhile.

#include "olvane/olvane.h"

#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Key(int setter, int n) { return "s" + std::to_string(setter) + "_k" + std::to_string(n); }
std::string Value(int setter, int n) { return "Valoare " + std::to_string(setter * 100000 + n * 1001); }

// Sets the setter's keys one after another; the longest set, in microseconds.
std::int64_t SetKeys(const std::string& file, int setter, int keys)
{
    std::int64_t slowest = 0;
    for (int n = 0; n < keys; ++n) {
        const auto start = std::chrono::steady_clock::now();
        setString(file.c_str(), "SCRIERE", Key(setter, n).c_str(), Value(setter, n).c_str());
        const auto took = std::chrono::steady_clock::now() - start;
        slowest = std::max<std::int64_t>(slowest, std::chrono::duration_cast<std::chrono::microseconds>(took).count());
    }
    return slowest;
}

// Programs that keep every processor busy while they live.
class BusyMachine {
public:
    explicit BusyMachine(bool busy)
    {
        const unsigned count = busy ? std::max(1u, std::thread::hardware_concurrency()) : 0;
        for (unsigned i = 0; i < count; ++i) {
            const pid_t child = ::fork();
            if (child == 0)
                for (std::uint64_t spin = 0;; ++spin)
                    benchmark::DoNotOptimize(spin);
            if (child > 0)
                m_children.push_back(child);
        }
    }
    ~BusyMachine()
    {
        for (const pid_t child : m_children) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
    }
    BusyMachine(const BusyMachine&) = delete;
    BusyMachine& operator=(const BusyMachine&) = delete;

private:
    std::vector<pid_t> m_children;
};

// One run: the setters at once on a new file; the values lost and the slowest set (microseconds).
std::pair<int, std::int64_t> RunSetters(const std::string& file, int setters, int keys)
{
    std::vector<std::pair<pid_t, int>> children; // pid, read end of its pipe
    for (int setter = 0; setter < setters; ++setter) {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0)
            continue;
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipeEnds[0]);
            const std::int64_t slowest = SetKeys(file, setter, keys);
            (void)!::write(pipeEnds[1], &slowest, sizeof slowest);
            ::_exit(0);
        }
        ::close(pipeEnds[1]);
        children.emplace_back(child, pipeEnds[0]);
    }
    std::int64_t slowest = 0;
    for (const auto& [child, readEnd] : children) {
        std::int64_t childSlowest = 0;
        if (::read(readEnd, &childSlowest, sizeof childSlowest) == sizeof childSlowest)
            slowest = std::max(slowest, childSlowest);
        ::close(readEnd);
        ::waitpid(child, nullptr, 0);
    }
    int lost = 0;
    std::vector<char> buffer(OLVANE_STRING_CAPACITY);
    for (int setter = 0; setter < setters; ++setter)
        for (int n = 0; n < keys; ++n) {
            getString(file.c_str(), "SCRIERE", Key(setter, n).c_str(), buffer.data());
            lost += Value(setter, n) != buffer.data() ? 1 : 0;
        }
    return {lost, slowest};
}

void BM_SettersAtOnce(benchmark::State& state)
{
    const int setters = static_cast<int>(state.range(0));
    const int keys = static_cast<int>(state.range(1));
    const BusyMachine machine(state.range(2) != 0);
    const fs::path folder = fs::temp_directory_path() / ("tarvo_setters_bench_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string file = (folder / "Tarvo_Agent.cfg").string();
    int lost = 0;
    std::int64_t slowest = 0;
    for (auto _ : state) {
        fs::remove(file);
        const auto [runLost, runSlowest] = RunSetters(file, setters, keys);
        lost += runLost;
        slowest = std::max(slowest, runSlowest);
    }
    fs::remove_all(folder);
    state.counters["lost"] = lost;
    state.counters["slowest_set_ms"] = static_cast<double>(slowest) / 1000.0;
    state.SetItemsProcessed(state.iterations() * setters * keys);
}

BENCHMARK(BM_SettersAtOnce)
    ->ArgNames({"setters", "keys", "busy"})
    ->Args({1, 200, 0})
    ->Args({6, 200, 0})
    ->Args({6, 200, 1})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
