/*
 * Provides ASCII case-insensitive comparison, blank trimming and entity decoding for XML text.
 * DecodeEntities sizes a string to the input and lets DecodeEntitiesInto write into it. This works
 * because decoding never makes text longer.
 */
#include "common/xml/XmlText.h"

#include "common/xml/XmlScan.h"

#include <array>
#include <cstring>

namespace tarvo::xml {
namespace {

// Only 'A' to 'Z' are shifted, so bytes above ASCII (negative chars included) pass through
// unchanged and no locale is consulted.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

struct Entity {
    std::string_view name; // after the '&'
    char replacement;
};

// Each name includes its ';', so "&lt" without the semicolon matches nothing and its '&' is copied
// as it is.
constexpr std::array<Entity, 4> kEntities = {{{"lt;", '<'}, {"gt;", '>'}, {"amp;", '&'}, {"quote;", '"'}}};

} // namespace

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    return true;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view TrimView(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

void Trim(std::string& text)
{
    const std::string_view trimmed = TrimView(text);
    // When nothing was trimmed, returning early keeps the string's buffer instead of building a
    // new one.
    if (trimmed.size() == text.size())
        return;
    text = std::string(trimmed);
}

std::string DecodeEntities(std::string_view text)
{
    // The output is never longer than the input: each matched '&' and name becomes one byte, and
    // every other byte is copied once.
    std::string out(text.size(), '\0');
    out.resize(DecodeEntitiesInto(text, out.data()));
    return out;
}

std::size_t DecodeEntitiesInto(std::string_view text, char* out)
{
    char* const start = out;
    std::size_t i = 0;
    while (i < text.size()) {
        const char* hit = FindByte(text.data() + i, text.data() + text.size(), '&');
        const std::size_t amp = hit == nullptr ? std::string_view::npos : static_cast<std::size_t>(hit - text.data());
        // Example: for "a&lt;b" with i = 0, amp = 1 and plain = 1, so "a" is copied. Then i = 2,
        // "lt;" matches, '<' is written and i = 5, and the next pass copies "b".
        const std::size_t plain = (amp == std::string_view::npos ? text.size() : amp) - i;
        std::memcpy(out, text.data() + i, plain);
        out += plain;
        if (amp == std::string_view::npos)
            break;
        i = amp + 1;
        char replacement = '&';
        // When '&' is the last byte, '\0' matches no entity name, so the lone '&' is written.
        const char first = i < text.size() ? LowerAscii(text[i]) : '\0';
        for (const auto& entity : kEntities) {
            // The names start with different letters: the first rules out all but one.
            if (first == entity.name.front() && EqualsNoCase(text.substr(i, entity.name.size()), entity.name)) {
                replacement = entity.replacement;
                i += entity.name.size();
                break;
            }
        }
        *out++ = replacement;
    }
    return static_cast<std::size_t>(out - start);
}

} // namespace tarvo::xml
