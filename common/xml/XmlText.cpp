#include "common/xml/XmlText.h"

#include <array>

namespace tarvo::xml {
namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

struct Entity {
    std::string_view name; // after the '&'
    char replacement;
};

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
    if (trimmed.size() == text.size())
        return;
    text = std::string(trimmed);
}

std::string DecodeEntities(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t amp = text.find('&', i);
        if (amp == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, amp - i));
        i = amp + 1;
        bool replaced = false;
        for (const auto& entity : kEntities) {
            if (EqualsNoCase(text.substr(i, entity.name.size()), entity.name)) {
                out.push_back(entity.replacement);
                i += entity.name.size();
                replaced = true;
                break;
            }
        }
        if (!replaced)
            out.push_back('&');
    }
    return out;
}

} // namespace tarvo::xml
