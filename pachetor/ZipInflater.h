#pragma once

#include "pachetor/ZipInflateLimit.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// Inflates one entry's compressed bytes (raw deflate, or stored ones copied) into memory under a
// limit, counting the compressed bytes the stream has taken and the bytes inflated as they come:
// the inflated bytes may never pass what the limit allows for the compressed bytes taken so far,
// so a bomb is refused a chunk after it passes the allowance, and no size it states is believed.
class ZipInflater {
public:
    enum class Method { Stored, Deflated };
    enum class Outcome {
        Going,     // the stream wants more bytes
        Done,      // the stream ended
        TooLarge,  // the next bytes would pass the limit; nothing of them was kept
        Damaged,   // no valid stream
    };
    // Output of one inflation step, and the most the limit lets pass before it is checked.
    static constexpr std::size_t kChunk = 65536;

    ZipInflater(Method method, const ZipInflateLimit& limit);
    ~ZipInflater();
    ZipInflater(const ZipInflater&) = delete;
    ZipInflater& operator=(const ZipInflater&) = delete;

    // Takes the next compressed bytes and appends what they inflate to `bytes`.
    [[nodiscard]] Outcome Take(const char* data, std::size_t size, std::string& bytes);
    // The end of the compressed bytes: Done when the stream ended, Damaged when it was cut.
    [[nodiscard]] Outcome Finish() const;

    [[nodiscard]] std::uint64_t Taken() const { return taken_; }
    // What the limit allowed when the last bytes were refused (or allows now).
    [[nodiscard]] std::uint64_t Allowed() const { return limit_.For(taken_); }
    // CRC-32 of the bytes inflated so far.
    [[nodiscard]] std::uint32_t Crc() const { return crc_; }

private:
    [[nodiscard]] Outcome Keep(const char* data, std::size_t size, std::string& bytes);

    struct Stream;
    Method method_;
    ZipInflateLimit limit_;
    std::unique_ptr<Stream> stream_;
    std::uint64_t taken_ = 0;
    std::uint64_t inflated_ = 0;
    std::uint32_t crc_ = 0;
    bool ended_ = false;
    bool damaged_ = false;
};
