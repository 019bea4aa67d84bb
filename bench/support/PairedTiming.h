#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

namespace tarvo::bench {

// Times the project's code and its anchor doing the same work in the same iteration, taking
// turns at going first so that neither always meets the cache the other left. The benchmark's
// time is the project's (manual time); the counters give the anchor's mean time per iteration
// and the ratio of the two totals. Register with ->UseManualTime(), and with repetitions for
// medians.
template <typename Ours, typename Anchor>
void RunPaired(benchmark::State& state, Ours&& ours, Anchor&& anchor)
{
    using Clock = std::chrono::steady_clock;
    double oursTotal = 0;
    double anchorTotal = 0;
    bool oursFirst = true;
    for (auto _ : state) {
        double oursSeconds = 0;
        double anchorSeconds = 0;
        const auto time = [](auto&& work) {
            const auto start = Clock::now();
            work();
            return std::chrono::duration<double>(Clock::now() - start).count();
        };
        if (oursFirst) {
            oursSeconds = time(ours);
            anchorSeconds = time(anchor);
        } else {
            anchorSeconds = time(anchor);
            oursSeconds = time(ours);
        }
        oursFirst = !oursFirst;
        state.SetIterationTime(oursSeconds);
        oursTotal += oursSeconds;
        anchorTotal += anchorSeconds;
    }
    const double iterations = static_cast<double>(state.iterations());
    if (iterations > 0 && anchorTotal > 0) {
        state.counters["anchor_ms"] = anchorTotal / iterations * 1e3;
        state.counters["ratio"] = oursTotal / anchorTotal;
    }
}

}  // namespace tarvo::bench
