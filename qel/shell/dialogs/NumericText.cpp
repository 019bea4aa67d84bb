#include "qel/shell/dialogs/NumericText.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

double LeadingDecimalValue(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // from_chars takes no sign of its own here, so "+-1" is not read as a number.
    if (i >= text.size() || text[i] == '-' || text[i] == '+')
        return 0.0;
    double value = 0.0;
    const char* first = text.data() + i;
    const auto result = std::from_chars(first, text.data() + text.size(), value,
                                        std::chars_format::general);
    if (result.ec == std::errc::invalid_argument)
        return 0.0;
    if (result.ec == std::errc::result_out_of_range)
        value = HUGE_VAL;
    if (std::isnan(value))
        return 0.0;
    return negative ? -value : value;
}

int RoundToInt(double value)
{
    const int truncated = static_cast<int>(value);
    return value - truncated > 0.5 ? truncated + 1 : truncated;
}

bool IsNonNegativeText(std::string_view text)
{
    return !text.empty() && LeadingDecimalValue(text) >= 0.0;
}

bool IsPercentText(std::string_view text)
{
    return IsNonNegativeText(text) && LeadingDecimalValue(text) <= 100.0;
}

std::optional<double> ParseNumberField(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return std::nullopt;
    const auto last = text.find_last_not_of(" \t");
    const std::string body(text.substr(first, last - first + 1));
    // Only a plain decimal form: no hexadecimal, infinity or not-a-number spellings.
    if (body.find_first_not_of("0123456789.+-eE") != std::string::npos)
        return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(body.c_str(), &end);
    if (end != body.c_str() + body.size() || errno == ERANGE || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> ParseWholeNumber(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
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
