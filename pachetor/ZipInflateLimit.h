#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// How far an entry read into memory may inflate: at most `ratio` times the compressed bytes it
// came from plus `allowance` (the first bytes of a stream deflate worst), and never beyond
// `ceiling`. Deflate lets a few bytes inflate a thousand times over; the ratio refuses such an
// entry once a little more than the allowance is inflated, whatever size it states.
struct ZipInflateLimit {
    std::uint64_t ratio = 0;
    std::uint64_t allowance = 0;
    std::uint64_t ceiling = 0;

    // The inflated bytes allowed for `compressed` bytes (no wrap-around for absurd counts).
    [[nodiscard]] constexpr std::uint64_t For(std::uint64_t compressed) const
    {
        constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();
        const bool beyond = ratio != 0 && compressed > (kMost - allowance) / ratio;
        return std::min(beyond ? kMost : compressed * ratio + allowance, ceiling);
    }
};
