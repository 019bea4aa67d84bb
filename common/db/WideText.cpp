/*
 * Converts between UTF-8 and UTF-16. ToUtf16 decodes one sequence at a time, and a malformed,
 * overlong, surrogate or out-of-range sequence becomes U+FFFD and consumes only its first byte.
 * AssignUtf8 joins surrogate pairs, turns lone surrogates into U+FFFD, and writes into a string
 * sized for the worst case, then shrinks it.
 */
#include "common/db/WideText.h"

namespace tarvo::db {

std::u16string ToUtf16(const std::string& text)
{
    std::u16string out;
    // Each byte yields at most one unit, so the UTF-8 size is an upper bound.
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        // Stays U+FFFD with len 1 when the lead byte is invalid or the sequence is cut short.
        char32_t cp = 0xFFFD;
        size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0 && i + 1 < n && (s[i + 1] & 0xC0) == 0x80) {
            cp = static_cast<char32_t>(((c & 0x1F) << 6) | (s[i + 1] & 0x3F));
            // Overlong two-byte forms are refused: C1 81 decodes to 0x41 and becomes U+FFFD.
            len = cp >= 0x80 ? 2 : 1;
            if (len == 1)
                cp = 0xFFFD;
        } else if ((c & 0xF0) == 0xE0 && i + 2 < n && (s[i + 1] & 0xC0) == 0x80 && (s[i + 2] & 0xC0) == 0x80) {
            cp = static_cast<char32_t>(((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F));
            len = 3;
            // Overlong three-byte forms and encoded surrogates are refused.
            if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) {
                cp = 0xFFFD;
                len = 1;
            }
        } else if ((c & 0xF8) == 0xF0 && i + 3 < n && (s[i + 1] & 0xC0) == 0x80 && (s[i + 2] & 0xC0) == 0x80 &&
                   (s[i + 3] & 0xC0) == 0x80) {
            cp = static_cast<char32_t>(((c & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) |
                                       (s[i + 3] & 0x3F));
            len = 4;
            if (cp < 0x10000 || cp > 0x10FFFF) {
                cp = 0xFFFD;
                len = 1;
            }
        }
        i += len;
        // Split into a pair: U+1F600 leaves 0xF600, giving 0xD800 + 0x3D = 0xD83D and 0xDC00 +
        // 0x200 = 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string ToUtf8(const char16_t* text, size_t length)
{
    std::string out;
    AssignUtf8(out, text, length);
    return out;
}

void AssignUtf8(std::string& out, const char16_t* text, size_t length)
{
    // Written through a pointer into room for the longest form: at most three bytes per unit
    // (a surrogate pair, two units, makes four).
    out.resize(length * 3);
    char* p = out.data();
    for (size_t i = 0; i < length; ++i) {
        char32_t cp = text[i];
        if (cp < 0x80) {
            *p++ = static_cast<char>(cp);
            continue;
        }
        // A high surrogate followed by a low one is joined: D83D DE00 gives 0x10000 + 0xF400 +
        // 0x200 = 0x1F600.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            // A lone surrogate becomes U+FFFD, written as three bytes.
            cp = 0xFFFD;
        }
        if (cp < 0x800) {
            *p++ = static_cast<char>(0xC0 | (cp >> 6));
            *p++ = static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            *p++ = static_cast<char>(0xE0 | (cp >> 12));
            *p++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            *p++ = static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            *p++ = static_cast<char>(0xF0 | (cp >> 18));
            *p++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            *p++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            *p++ = static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    // Trimmed to the bytes actually written.
    out.resize(static_cast<size_t>(p - out.data()));
}

}  // namespace tarvo::db
