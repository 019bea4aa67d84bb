#include "common/text/TextCodec.h"

#include <iconv.h>

#include <cerrno>
#include <cstddef>

namespace {

// Owns one iconv conversion descriptor.
class IconvHandle {
public:
    IconvHandle(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~IconvHandle()
    {
        if (Valid())
            iconv_close(m_cd);
    }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;

    [[nodiscard]] bool Valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    [[nodiscard]] iconv_t Get() const { return m_cd; }

private:
    iconv_t m_cd;
};

bool IsAscii(std::string_view text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Bytes that the rejected UTF-8 sequence at `in` spans: its lead byte and the continuation bytes
// that follow it, so that a character without a windows-1250 form gives one '?' and a broken
// sequence does not swallow the valid byte after it.
std::size_t Utf8RejectedLength(const char* in, std::size_t left)
{
    const auto lead = static_cast<unsigned char>(in[0]);
    std::size_t length = 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    std::size_t taken = 1;
    while (taken < length && taken < left && (static_cast<unsigned char>(in[taken]) & 0xC0) == 0x80)
        ++taken;
    return taken;
}

// Converts with one replacement character for each input sequence that the target cannot hold.
// skipLength tells how many input bytes a rejected sequence spans.
template <typename SkipLength>
std::string Convert(const char* to, const char* from, std::string_view input, SkipLength skipLength)
{
    const IconvHandle handle(to, from);
    if (!handle.Valid()) {
        // Without the C library's conversion modules only ASCII can pass.
        std::string ascii(input);
        for (char& c : ascii)
            if (static_cast<unsigned char>(c) >= 0x80)
                c = '?';
        return ascii;
    }
    std::string output;
    output.resize(input.size() * 2 + 16);
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    std::size_t written = 0;
    while (inLeft > 0) {
        char* out = output.data() + written;
        std::size_t outLeft = output.size() - written;
        const std::size_t rc = iconv(handle.Get(), &in, &inLeft, &out, &outLeft);
        written = output.size() - outLeft;
        if (rc != static_cast<std::size_t>(-1))
            break;
        if (errno == E2BIG) {
            output.resize(output.size() * 2);
            continue;
        }
        // EILSEQ (no form in the target, or a bad sequence) or EINVAL (cut at the end).
        if (output.size() - written < 1)
            output.resize(output.size() * 2);
        output[written++] = '?';
        const std::size_t skip = errno == EINVAL ? inLeft : skipLength(in, inLeft);
        in += skip;
        inLeft -= skip;
    }
    output.resize(written);
    return output;
}

// Folds s and t with comma below to their cedilla forms, which windows-1250 holds.
std::string FoldCommaBelow(std::string_view utf8)
{
    std::string folded(utf8);
    for (std::size_t i = 0; i + 1 < folded.size(); ++i) {
        if (folded[i] != '\xC8')
            continue;
        switch (folded[i + 1]) {
        case '\x98': folded.replace(i, 2, "\xC5\x9E"); break; // U+0218 -> U+015E
        case '\x99': folded.replace(i, 2, "\xC5\x9F"); break; // U+0219 -> U+015F
        case '\x9A': folded.replace(i, 2, "\xC5\xA2"); break; // U+021A -> U+0162
        case '\x9B': folded.replace(i, 2, "\xC5\xA3"); break; // U+021B -> U+0163
        default: break;
        }
    }
    return folded;
}

} // namespace

std::string Utf8ToCp1250(std::string_view utf8)
{
    if (IsAscii(utf8))
        return std::string(utf8);
    const std::string folded = FoldCommaBelow(utf8);
    return Convert("WINDOWS-1250", "UTF-8", folded,
                   Utf8RejectedLength);
}

std::string Cp1250ToUtf8(std::string_view cp1250)
{
    if (IsAscii(cp1250))
        return std::string(cp1250);
    return Convert("UTF-8", "WINDOWS-1250", cp1250, [](const char*, std::size_t) { return std::size_t{1}; });
}
