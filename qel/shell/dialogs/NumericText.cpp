#include "qel/shell/dialogs/NumericText.h"

#include <charconv>
#include <cmath>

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
