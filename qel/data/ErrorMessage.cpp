/*
 * Builds the user-facing error text, the UTF-8 upper-casing it relies on, and the error log line.
 * UpperCaseUtf8 decodes each UTF-8 sequence to a code point, maps it through UpperOf, and
 * re-encodes it with AppendUtf8. ErrorTextForUser trims a database message and passes it through
 * UpperCaseUtf8.
 */
#include "qel/data/ErrorMessage.h"

#include <ctime>

namespace {

// Maps ASCII, the lowercase block from 0xE0 to 0xFE and Latin Extended-A to their capitals, and s
// and t with comma below; anything else is returned unchanged.
char32_t UpperOf(char32_t c)
{
    if (c >= U'a' && c <= U'z')
        return c - 0x20;
    // 0xF7 is not a letter and is skipped; 0xFF lies outside the range and stays as it is.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 0x20;
    // Latin Extended-A pairs upper/lower on even/odd code points, except two runs that start
    // on an odd one.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
        return (c % 2 == 0) ? c - 1 : c;
    // In these runs the lower case is odd, e.g. 0x103 becomes 0x102; the four excluded code points
    // stay unchanged.
    if (c >= 0x100 && c <= 0x17F && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F)
        return (c % 2 == 1) ? c - 1 : c;
    if (c == 0x219 || c == 0x21B)  // s and t with comma below
        return c - 1;
    return c;
}

// Writes 1 to 4 bytes depending on the size of the code point; e.g. 0x102 becomes the bytes 0xC4
// 0x82.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string UpperCaseUtf8(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        char32_t c = lead;
        // The lead byte sets the sequence length and keeps its payload bits; continuation bytes
        // and bytes from 0xF8 up keep length 1.
        if (lead >= 0xC0 && lead < 0xE0)
            length = 2, c = lead & 0x1F;
        else if (lead >= 0xE0 && lead < 0xF0)
            length = 3, c = lead & 0x0F;
        else if (lead >= 0xF0 && lead < 0xF8)
            length = 4, c = lead & 0x07;
        // A length of 1 with a lead of 0x80 or more marks a stray continuation or invalid byte.
        bool wellFormed = lead < 0x80 || length > 1;
        // A sequence cut off at the end of the text is treated as malformed.
        if (i + length > text.size())
            wellFormed = false;
        for (std::size_t k = 1; wellFormed && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                wellFormed = false;
            else
                c = (c << 6) | (next & 0x3F);
        }
        if (!wellFormed) {  // bytes that are not UTF-8 pass unchanged
            out += text[i];
            ++i;
            continue;
        }
        AppendUtf8(out, UpperOf(c));
        i += length;
    }
    return out;
}

// E.g. "ERROR: stoc insuficient! CONTEXT" keeps " stoc insuficient!" and becomes "EROARE:  STOC
// INSUFICIENT!".
std::string ErrorTextForUser(const std::string& text)
{
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos)
        return text;
    std::string rest = text.substr(colon + 1);
    const std::size_t bang = rest.rfind('!');
    if (bang != std::string::npos)
        rest.erase(bang + 1);
    return UpperCaseUtf8("eroare: " + rest);
}

std::string ErrorLogLine(const std::string& tag, const std::string& text)
{
    // ctime's form is fixed English whatever locale the program runs in.
    const std::time_t now = std::time(nullptr);
    char stamp[32] = {};
    // When ctime_r fails, the line carries an empty time between its brackets.
    std::string when = ctime_r(&now, stamp) != nullptr ? stamp : "";
    // ctime's text ends in a newline, which is dropped so that the message stays on the same line.
    if (!when.empty() && when.back() == '\n')
        when.pop_back();
    return "\n[" + tag + "][" + when + "] " + text;
}
