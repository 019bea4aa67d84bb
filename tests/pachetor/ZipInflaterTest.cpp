/*
 * Tests ZipInflater on its own, without archives. Raw deflate streams made with zlib are fed in
 * 65535-byte pieces, then Finish is called, and the outcome, the output and the count of
 * compressed bytes taken are checked. The limit cases sit just inside or just outside the ratio,
 * the allowance or the ceiling; other tests cover a highly compressible bomb and streams that are
 * cut short, garbage or empty. Each completed read is also checked against zlib's own crc32 of the
 * output.
 */
#include "pachetor/ZipInflater.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace {

// Raw deflate of the bytes (as a zip entry holds them), at level 9.
std::string Deflated(const std::string& bytes)
{
    z_stream z{};
    // Negative window bits give a raw stream with no zlib header or trailer, which is how zip
    // entry data is stored.
    EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound leaves enough room for one Z_FINISH call to complete; the string is then cut to
    // total_out.
    std::string out(deflateBound(&z, static_cast<uLong>(bytes.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// Bytes that deflate about 3.3 to 1 all along: runs of a repeated letter between bytes of a
// pseudo-random sequence.
std::string HalfRepeated(size_t size)
{
    std::string bytes;
    std::uint32_t state = 12345;
    // Each 32-byte block is 8 pseudo-random bytes followed by 24 'a's; the last block is cut so
    // the result is exactly size bytes.
    while (bytes.size() < size) {
        for (int i = 0; i < 8; ++i) {
            state = state * 1103515245u + 12345u;
            bytes += static_cast<char>(state >> 24);
        }
        bytes.append(24, 'a');
    }
    bytes.resize(size);
    return bytes;
}

struct Result {
    ZipInflater::Outcome outcome;
    std::string bytes;
    std::uint64_t taken;
};

// Feeds the compressed bytes in the pieces libzip hands out, then ends them.
Result Inflate(const std::string& compressed, ZipInflater::Method method, const ZipInflateLimit& limit)
{
    ZipInflater inflater(method, limit);
    Result result{ZipInflater::Outcome::Going, {}, 0};
    // Feeding stops as soon as the inflater leaves Going, so Taken shows how far it got before
    // refusing. Finish runs only if all input was accepted.
    for (size_t at = 0; at < compressed.size() && result.outcome == ZipInflater::Outcome::Going; at += 65535)
        result.outcome = inflater.Take(compressed.data() + at, std::min<size_t>(65535, compressed.size() - at), result.bytes);
    if (result.outcome == ZipInflater::Outcome::Going)
        result.outcome = inflater.Finish();
    result.taken = inflater.Taken();
    if (result.outcome == ZipInflater::Outcome::Done) {
        // The CRC is checked only for a finished read, against zlib's crc32 of the output.
        EXPECT_EQ(inflater.Crc(),
            crc32(0, reinterpret_cast<const Bytef*>(result.bytes.data()), static_cast<uInt>(result.bytes.size())));
    }
    return result;
}

// Outcome names make EXPECT_STREQ failures readable; "?" covers values outside the enum.
const char* Name(ZipInflater::Outcome outcome)
{
    switch (outcome) {
    case ZipInflater::Outcome::Going: return "going";
    case ZipInflater::Outcome::Done: return "done";
    case ZipInflater::Outcome::TooLarge: return "too large";
    case ZipInflater::Outcome::Damaged: return "damaged";
    }
    return "?";
}

}  // namespace

// The inflated bytes are held to the ratio of the compressed bytes taken, plus the allowance,
// under the ceiling: an entry just within each limit is read whole, one just beyond is refused.
TEST(ZipInflater, EntriesAreHeldToTheRatioTheAllowanceAndTheCeiling)
{
    using Method = ZipInflater::Method;
    const std::string text = HalfRepeated(1 << 20);
    const std::string deflated = Deflated(text);
    // The fractional part of the ratio must lie between 0.2 and 0.8, so that its floor and the
    // floor plus one fall clearly on either side of the entry's real ratio. For example, a ratio
    // of 3.3 gives below = 3: a limit of 4 reads the entry, and a limit of 3 refuses it.
    const double ratio = static_cast<double>(text.size()) / static_cast<double>(deflated.size());
    ASSERT_GT(ratio - std::floor(ratio), 0.2) << ratio;
    ASSERT_LT(ratio - std::floor(ratio), 0.8) << ratio;
    const auto below = static_cast<std::uint64_t>(std::floor(ratio));
    const std::string tiny(100, 'x');
    const std::string tinyDeflated = Deflated(tiny);
    // The tiny entry compresses more than eightfold, so ratio 2 alone refuses it; only an
    // allowance of its full size lets it through.
    ASSERT_GT(tiny.size(), 8 * tinyDeflated.size());
    constexpr std::uint64_t kNoCeiling = UINT64_MAX;

    // Stored entries pass through unchanged at ratio 1, yet the ceiling still applies to them.
    const struct {
        const char* name;
        const std::string& bytes;
        const std::string& compressed;
        Method method;
        ZipInflateLimit limit;
        bool read;
    } cases[] = {
        {"ratio just above the entry's", text, deflated, Method::Deflated, {below + 1, 0, kNoCeiling}, true},
        {"ratio just below the entry's", text, deflated, Method::Deflated, {below, 0, kNoCeiling}, false},
        {"ceiling at the entry's size", text, deflated, Method::Deflated, {64, 0, text.size()}, true},
        {"ceiling a byte below it", text, deflated, Method::Deflated, {64, 0, text.size() - 1}, false},
        {"tiny entry under the allowance", tiny, tinyDeflated, Method::Deflated, {2, tiny.size(), kNoCeiling}, true},
        {"tiny entry without allowance", tiny, tinyDeflated, Method::Deflated, {2, 0, kNoCeiling}, false},
        {"stored entry at ratio 1", text, text, Method::Stored, {1, 0, kNoCeiling}, true},
        {"stored entry above the ceiling", text, text, Method::Stored, {1, 0, text.size() - 1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Result result = Inflate(c.compressed, c.method, c.limit);
        if (c.read) {
            EXPECT_STREQ(Name(result.outcome), "done");
            EXPECT_TRUE(result.bytes == c.bytes);
        } else {
            EXPECT_STREQ(Name(result.outcome), "too large");
            // A refusal may leave partial output, but that output must not exceed what the limit
            // allows for the compressed bytes taken.
            EXPECT_LE(result.bytes.size(), c.limit.For(result.taken));
        }
    }
}

// A bomb (16 MiB of zeros from 16 KiB) is refused within a chunk of passing the allowance,
// having taken a few compressed bytes beyond it.
TEST(ZipInflater, BombIsRefusedWithinAChunkOfTheAllowance)
{
    // 16 MiB of zeros deflate to under 32 KiB, a ratio far beyond the limit's 32.
    const std::string bomb = Deflated(std::string(16 << 20, '\0'));
    ASSERT_LT(bomb.size(), 32u * 1024);
    constexpr ZipInflateLimit kLimit{32, 64 * 1024, 1ULL << 30};
    const Result result = Inflate(bomb, ZipInflater::Method::Deflated, kLimit);
    EXPECT_STREQ(Name(result.outcome), "too large");
    // Output may pass the 64 KiB allowance by at most one kChunk, so the limit is checked after
    // each chunk of output.
    EXPECT_LE(result.bytes.size(), kLimit.allowance + ZipInflater::kChunk);
    // The refusal comes after less than 1 KiB of input, long before the stream ends.
    EXPECT_LT(result.taken, 1024u);
}

TEST(ZipInflater, DataThatIsNoWholeStreamIsDamaged)
{
    const std::string deflated = Deflated(HalfRepeated(300000));
    std::string garbage(4096, '\0');
    for (size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<char>((i * 7919 + 13) % 256);
    constexpr ZipInflateLimit kLimit{64, 1 << 20, 1ULL << 30};
    const struct {
        const char* name;
        std::string compressed;
    } cases[] = {
        {"cut short", deflated.substr(0, deflated.size() / 2)},
        {"garbage", garbage},
        {"nothing", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must end as damaged: a stream that stops halfway, bytes that were never
        // deflate, and empty input, where Finish alone decides.
        EXPECT_STREQ(Name(Inflate(c.compressed, ZipInflater::Method::Deflated, kLimit).outcome), "damaged");
    }
}
