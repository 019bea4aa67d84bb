/*
 * Lenient number reading for dialog fields: the decimal value at the start of a text, rounding to
 * int, and checks that a whole text is a number of 0 or more, or a percentage.
 */
#include "qel/shell/dialogs/NumericText.h"

#include <charconv>
#include <cmath>
#include <string>

double LeadingDecimalValue(std::string_view text)
{
    std::size_t i = 0;
    // White space here is the blank and '\t' through '\r' (tab, newline, vertical tab, form feed,
    // carriage return).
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
    // A text without '.' may write its point as the decimal comma.
    std::string number(text.substr(i));
    // For example, "12,5 lei" becomes "12.5 lei" and reads 12.5, since from_chars stops at the
    // blank. "1.000,5" keeps its comma and reads 1.
    if (number.find('.') == std::string::npos) {
        if (const auto comma = number.find(','); comma != std::string::npos)
            number[comma] = '.';
    }
    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value,
                                        std::chars_format::general);
    if (result.ec == std::errc::invalid_argument)
        return 0.0;
    // A number too large to hold reads as +infinity, negated afterwards for a '-', rather than as
    // 0.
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
    const std::optional<double> value = ParseNumberField(text);
    return value && *value >= 0.0;
}

bool IsPercentText(std::string_view text)
{
    const std::optional<double> value = ParseNumberField(text);
    return value && *value >= 0.0 && *value <= 100.0;
}
