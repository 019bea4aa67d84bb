/*
 * Folds UTF-8 text to lower-case code points for case-blind comparison and prefix tests, and maps
 * code point counts to byte offsets. Next decodes one code point per call and Folded lowers each
 * one. The counting helpers step with Next alone, so both agree on where each code point starts.
 */
#include "qel/shell/controls/TextFold.h"

namespace TextFold {

namespace {

// Decodes one code point at i and advances i; a broken sequence yields its first byte.
char32_t Next(std::string_view text, std::size_t& i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t cp = lead;
    if (lead >= 0xF0 && lead < 0xF8) {
        extra = 3;
        cp = lead & 0x07;
    } else if (lead >= 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if (lead >= 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    }
    // Too few bytes remain for the sequence, so only the lead byte is taken and the bytes after it
    // are decoded on their own.
    if (i + static_cast<std::size_t>(extra) >= text.size()) {
        ++i;
        return lead;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto cont = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        if ((cont & 0xC0) != 0x80) {
            ++i;
            return lead;
        }
        cp = (cp << 6) | (cont & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

char32_t Lower(char32_t c)
{
    if (c >= U'A' && c <= U'Z')
        return c + 32;
    // Latin-1 capitals 0xC0-0xDE lie 32 below their lower case, as ASCII letters do; 0xD7 stays as
    // it is.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 32;
    // Latin Extended-A: pairs of upper then lower case, with the run 0x139-0x148 and
    // 0x179-0x17E starting on the odd code point.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
        return (c % 2 == 0) ? c + 1 : c;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
        return (c % 2 == 1) ? c + 1 : c;
    // 0x178 folds across blocks to 0xFF.
    if (c == 0x178)
        return 0xFF;
    // S and T with comma below.
    if (c >= 0x218 && c <= 0x21B)
        return (c % 2 == 0) ? c + 1 : c;
    return c;
}

} // namespace

std::u32string Folded(std::string_view text)
{
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size())
        out += Lower(Next(text, i));
    return out;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    const std::u32string t = Folded(text);
    const std::u32string p = Folded(prefix);
    // The prefix length counts code points, not bytes, and an empty prefix matches any text.
    return t.size() >= p.size() && t.compare(0, p.size(), p) == 0;
}

int CompareNoCase(std::string_view a, std::string_view b)
{
    const int c = Folded(a).compare(Folded(b));
    // std::u32string compare orders by code point value, and its sign is reduced to -1, 0 or 1.
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int CodePointCount(std::string_view text)
{
    int n = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        Next(text, i);
        ++n;
    }
    return n;
}

int ByteOffsetOfCodePoint(std::string_view text, int n)
{
    std::size_t i = 0;
    // An n of zero or less gives 0. For "ăb", where ă takes two bytes, n = 1 gives 2.
    for (int k = 0; k < n && i < text.size(); ++k)
        Next(text, i);
    return static_cast<int>(i);
}

} // namespace TextFold
