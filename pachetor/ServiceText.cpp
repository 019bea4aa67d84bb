/*
 * Text conversions for the data service. It escapes and unescapes percent codes from one shared
 * table of 25 characters, escapes XML values and decodes five entities, formats dates in one fixed
 * form, and finds an attribute's value inside the text of a start tag. Every function works byte
 * by byte, so bytes of multi-byte characters pass through unchanged.
 */
#include "pachetor/ServiceText.h"

#include <array>
#include <cctype>
#include <utility>

namespace {

// '%' must stay the first entry: UrlUnescape skips entry 0 and decodes "%25" last. The text "%20"
// escapes to "%2520"; decoding "%25" first would give "%20" and then a space, while decoding it
// last gives back "%20".
constexpr std::array<std::pair<char, std::string_view>, 25> kEscapes{{
    {'%', "%25"}, {' ', "%20"}, {'+', "%2B"}, {'$', "%24"}, {'&', "%26"}, {',', "%2C"},
    {'/', "%2F"}, {':', "%3A"}, {';', "%3B"}, {'=', "%3D"}, {'?', "%3F"}, {'@', "%40"},
    {'"', "%22"}, {'<', "%3C"}, {'>', "%3E"}, {'#', "%23"}, {'{', "%7B"}, {'}', "%7D"},
    {'|', "%7C"}, {'\\', "%5C"}, {'^', "%5E"}, {'~', "%7E"}, {'[', "%5B"}, {']', "%5D"},
    {'`', "%60"},
}};

void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    std::string out;
    out.reserve(text.size());
    size_t at = 0;
    // The search resumes after each match in the original text, so the inserted text is never
    // searched again. The from argument must not be empty, or the loop would never advance.
    for (size_t found; (found = text.find(from, at)) != std::string::npos; at = found + from.size()) {
        out.append(text, at, found - at);
        out.append(to);
    }
    out.append(text, at);
    text = std::move(out);
}

bool SameNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::string UrlEscape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        bool escaped = false;
        // A linear search of the table is made for each byte; at most one code is appended per
        // byte.
        for (const auto& [character, code] : kEscapes) {
            if (c == character) {
                out += code;
                escaped = true;
                break;
            }
        }
        if (!escaped)
            out += c;
    }
    return out;
}

std::string UrlUnescape(std::string_view text)
{
    std::string out(text);
    // Starting at 1 leaves "%25" to be decoded on its own, last.
    for (size_t i = 1; i < kEscapes.size(); ++i)
        ReplaceAll(out, kEscapes[i].second, std::string_view(&kEscapes[i].first, 1));
    ReplaceAll(out, "%25", "%");
    return out;
}

std::string XmlEscapeValue(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string XmlUnescape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    static constexpr std::array<std::pair<std::string_view, char>, 5> kEntities{{
        {"&quot;", '"'}, {"&apos;", '\''}, {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'},
    }};
    // Unknown and numeric entities such as "&#38;" are copied unchanged. Decoded output is never
    // rescanned, so "&amp;lt;" becomes "&lt;" and not "<".
    for (size_t i = 0; i < text.size();) {
        bool decoded = false;
        if (text[i] == '&') {
            for (const auto& [entity, character] : kEntities) {
                if (text.substr(i, entity.size()) == entity) {
                    out += character;
                    i += entity.size();
                    decoded = true;
                    break;
                }
            }
        }
        if (!decoded)
            out += text[i++];
    }
    return out;
}

std::string FormatServiceDate(const DateTime& date)
{
    if (!date.IsValid())
        return {};
    return date.Format("%d-%m-%Y %H:%M:%S");
}

bool FindAttributeValue(std::string_view tag, std::string_view name, std::string& value)
{
    size_t i = 0;
    // When the text starts with '<', the element name is skipped, so "<X a=1>" is scanned from the
    // space after X; text without '<' is read as bare attributes from the start.
    if (!tag.empty() && tag.front() == '<') {
        while (i < tag.size() && !std::isspace(static_cast<unsigned char>(tag[i])) && tag[i] != '>')
            ++i;
    }
    while (i < tag.size()) {
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i])))
            ++i;
        // The search stops at '>' or '/', so "<X/>" or an attribute placed after a '/' is never
        // found.
        if (i >= tag.size() || tag[i] == '>' || tag[i] == '/')
            return false;
        const size_t nameStart = i;
        while (i < tag.size() && tag[i] != '=' && tag[i] != '>' && !std::isspace(static_cast<unsigned char>(tag[i])))
            ++i;
        const std::string_view attribute = tag.substr(nameStart, i - nameStart);
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i])))
            ++i;
        std::string_view found;
        // An attribute written without '=' still matches and yields an empty value: for "<X a>"
        // and name "a", the result is true with an empty value.
        if (i < tag.size() && tag[i] == '=') {
            ++i;
            while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i])))
                ++i;
            if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
                const char quote = tag[i++];
                // An unclosed quote takes the rest of the tag as the value: in <X a="b>, the value
                // of a is b>.
                const size_t end = tag.find(quote, i);
                const size_t stop = end == std::string_view::npos ? tag.size() : end;
                found = tag.substr(i, stop - i);
                i = end == std::string_view::npos ? tag.size() : end + 1;
            } else {
                const size_t start = i;
                while (i < tag.size() && tag[i] != '>' && !std::isspace(static_cast<unsigned char>(tag[i])))
                    ++i;
                found = tag.substr(start, i - start);
            }
        }
        if (SameNoCase(attribute, name)) {
            value = std::string(found);
            return true;
        }
        if (i == nameStart)
            ++i;
    }
    return false;
}

std::string GetAttributeValue(std::string_view tag, std::string_view name)
{
    std::string value;
    // The found flag is dropped, so an absent attribute and an empty value both give "".
    static_cast<void>(FindAttributeValue(tag, name, value));
    return value;
}
