#include "pachetor/ZipInflater.h"

#include <zlib.h>

#include <vector>

// zlib's stream state, ended on every path.
struct ZipInflater::Stream {
    z_stream z{};
    bool open = false;
    std::vector<char> out = std::vector<char>(kChunk);

    Stream()
    {
        // Zip entries hold raw deflate data, without zlib's header and trailer.
        open = inflateInit2(&z, -MAX_WBITS) == Z_OK;
    }
    ~Stream()
    {
        if (open)
            inflateEnd(&z);
    }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
};

ZipInflater::ZipInflater(Method method, const ZipInflateLimit& limit)
    : method_(method)
    , limit_(limit)
{
    if (method_ == Method::Deflated) {
        stream_ = std::make_unique<Stream>();
        damaged_ = !stream_->open;
    }
}

ZipInflater::~ZipInflater() = default;

ZipInflater::Outcome ZipInflater::Keep(const char* data, std::size_t size, std::string& bytes)
{
    if (size > Allowed() - inflated_)
        return Outcome::TooLarge;
    bytes.append(data, size);
    inflated_ += size;
    crc_ = static_cast<std::uint32_t>(crc32(crc_, reinterpret_cast<const Bytef*>(data), static_cast<uInt>(size)));
    return Outcome::Going;
}

ZipInflater::Outcome ZipInflater::Take(const char* data, std::size_t size, std::string& bytes)
{
    if (damaged_)
        return Outcome::Damaged;
    if (method_ == Method::Stored) {
        taken_ += size;
        return Keep(data, size, bytes);
    }
    // Bytes after the end of the stream are no part of the entry.
    if (ended_)
        return Outcome::Done;
    z_stream& z = stream_->z;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    z.avail_in = static_cast<uInt>(size);
    // One output chunk at a time, each checked against the bytes taken so far; a full chunk may
    // leave output inside zlib even once the input is taken.
    do {
        z.next_out = reinterpret_cast<Bytef*>(stream_->out.data());
        z.avail_out = static_cast<uInt>(kChunk);
        const int result = inflate(&z, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) {
            damaged_ = true;
            return Outcome::Damaged;
        }
        taken_ = z.total_in;
        if (Keep(stream_->out.data(), kChunk - z.avail_out, bytes) == Outcome::TooLarge)
            return Outcome::TooLarge;
        if (result == Z_STREAM_END) {
            ended_ = true;
            return Outcome::Done;
        }
    } while (z.avail_out == 0);
    return Outcome::Going;
}

ZipInflater::Outcome ZipInflater::Finish() const
{
    if (damaged_)
        return Outcome::Damaged;
    return method_ == Method::Stored || ended_ ? Outcome::Done : Outcome::Damaged;
}
