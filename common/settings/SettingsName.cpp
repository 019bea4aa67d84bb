/*
 * Decides whether a UTF-8 text can name a settings section or key. The text must come back
 * unchanged from windows-1250, decode as shortest-form UTF-8 without surrogates, and use only XML
 * 1.0 name characters, with a start character first.
 */
#include "common/settings/SettingsName.h"

#include "common/text/TextCodec.h"

#include <cstddef>
#include <optional>

namespace {

struct Range {
    char32_t first;
    char32_t last;
};

// XML 1.0 (fifth edition), NameStartChar.
constexpr Range kNameStart[] = {
    {':', ':'},         {'A', 'Z'},         {'_', '_'},         {'a', 'z'},
    {0xC0, 0xD6},       {0xD8, 0xF6},       {0xF8, 0x2FF},      {0x370, 0x37D},
    {0x37F, 0x1FFF},    {0x200C, 0x200D},   {0x2070, 0x218F},   {0x2C00, 0x2FEF},
    {0x3001, 0xD7FF},   {0xF900, 0xFDCF},   {0xFDF0, 0xFFFD},   {0x10000, 0xEFFFF},
};

// NameChar beyond NameStartChar.
constexpr Range kNameMore[] = {
    {'-', '-'}, {'.', '.'}, {'0', '9'}, {0xB7, 0xB7}, {0x300, 0x36F}, {0x203F, 0x2040},
};

template <std::size_t N>
bool InRanges(char32_t c, const Range (&ranges)[N])
{
    for (const Range& range : ranges)
        if (c >= range.first && c <= range.last)
            return true;
    return false;
}

struct Encoding {
    unsigned char leadMask;  // the bits of the lead byte that tell the length
    unsigned char leadValue;
    std::size_t length;
    char32_t smallest;       // below it the form is overlong
};

constexpr Encoding kEncodings[] = {
    {0xE0, 0xC0, 2, 0x80},
    {0xF0, 0xE0, 3, 0x800},
    {0xF8, 0xF0, 4, 0x10000},
};

// The next code point of well-formed UTF-8 (shortest form, no surrogates), or nothing.
std::optional<char32_t> NextCodePoint(std::string_view& text)
{
    // The caller's loop runs only while the text is not empty, so front() has a byte, and an ASCII
    // byte is its own code point.
    const auto lead = static_cast<unsigned char>(text.front());
    if (lead < 0x80) {
        text.remove_prefix(1);
        return lead;
    }
    for (const Encoding& encoding : kEncodings) {
        if ((lead & encoding.leadMask) != encoding.leadValue)
            continue;
        if (text.size() < encoding.length)
            return std::nullopt;
        // The lead byte's payload bits start the value, and each continuation byte adds six more.
        // Example: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
        char32_t c = lead & static_cast<unsigned char>(~encoding.leadMask);
        for (std::size_t i = 1; i < encoding.length; ++i) {
            const auto next = static_cast<unsigned char>(text[i]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            c = (c << 6) | (next & 0x3F);
        }
        // Rejects an overlong form (C0 80 decodes to 0, below 0x80), a value past U+10FFFF, and a
        // surrogate.
        if (c < encoding.smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return std::nullopt;
        text.remove_prefix(encoding.length);
        return c;
    }
    // A continuation byte, or any byte from F8 up, matches no lead form.
    return std::nullopt;
}

} // namespace

bool IsValidSettingsName(std::string_view utf8)
{
    if (utf8.empty() || Cp1250ToUtf8(Utf8ToCp1250(utf8)) != utf8)
        return false;
    bool first = true;
    for (std::string_view rest = utf8; !rest.empty(); first = false) {
        const std::optional<char32_t> c = NextCodePoint(rest);
        // The first code point must be a NameStartChar; later ones may be a start character or one
        // from kNameMore.
        if (!c || !(InRanges(*c, kNameStart) || (!first && InRanges(*c, kNameMore))))
            return false;
    }
    return true;
}
