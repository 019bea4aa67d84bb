#include "qel/shell/registers/SerieRangeChecks.h"

#include <charconv>

namespace serie_range {

std::optional<int> ParseInteger(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::nullopt;
    const auto last = text.find_last_not_of(" \t");
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    if (*begin == '+')
        ++begin;
    int value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end || begin == end)
        return std::nullopt;
    return value;
}

std::vector<NamedValue> DeclaredCountValues(const std::string& serie, int first, int last)
{
    return {{"serie", serie},
            {"inceput_min", first},
            {"inceput_max", first},
            {"sfarsit_min", last},
            {"sfarsit_max", last}};
}

}  // namespace serie_range
