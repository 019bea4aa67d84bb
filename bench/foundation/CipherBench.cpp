/*
 * Times EncryptBuffer and DecryptBuffer over one 16 MiB deterministic buffer with the key from
 * SettingsKey(), and reports bytes per second. Decryption runs on the same generated pattern, not
 * on encrypted output, so no round trip is checked.
 */
#include "common/crypto/BlockCipher.h"
#include "common/settings/SettingsKey.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

// 16u << 20 is 16 777 216 bytes.
constexpr std::size_t kBufferSize = 16u << 20;

std::vector<std::uint8_t> Source()
{
    std::vector<std::uint8_t> bytes(kBufferSize);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 131u + 7u);
    return bytes;
}

void BM_EncryptBuffer(benchmark::State& state)
{
    const auto source = Source();
    std::vector<std::uint8_t> destination(kBufferSize);
    for (auto _ : state) {
        // length is set again each iteration, so no change a call makes to it carries over into
        // the next.
        std::size_t length = destination.size();
        benchmark::DoNotOptimize(EncryptBuffer(source.data(), source.size(), destination.data(), length, SettingsKey()));
        // ClobberMemory makes the destination writes count as observable, so they are not
        // optimised away.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kBufferSize));
}

void BM_DecryptBuffer(benchmark::State& state)
{
    const auto source = Source();
    std::vector<std::uint8_t> destination(kBufferSize);
    for (auto _ : state) {
        std::size_t length = destination.size();
        benchmark::DoNotOptimize(DecryptBuffer(source.data(), source.size(), destination.data(), length, SettingsKey()));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kBufferSize));
}

} // namespace

BENCHMARK(BM_EncryptBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecryptBuffer)->Unit(benchmark::kMillisecond);
