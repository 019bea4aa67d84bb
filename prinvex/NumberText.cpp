/*
 * Formats doubles for documents. Digits rounds the absolute value to a fixed number of decimals
 * and decides on the sign. GroupedNumber hands those digits to WithDecimalComma for grouping,
 * falling back to the plain digits if it returns nothing. GroupedNumberTrimmed then cuts trailing
 * zeros, while WholeNumber skips grouping. Infinite and NaN values give "".
 */
#include "prinvex/NumberText.h"

#include "common/text/DecimalText.h"
#include "common/text/NumberFormat.h"

#include <algorithm>
#include <cmath>

namespace prinvex {
namespace {

// The digits of |value| with `decimals` decimals and a point before them, as printf rounds.
std::string Digits(double value, int decimals, bool& negative)
{
    // Decimals outside 0..9 are clamped, so -1 acts as 0.
    decimals = std::clamp(decimals, 0, 9);
    std::string digits = FixedDecimalText(std::fabs(value), decimals);
    // The minus sign is shown only if some digit is nonzero. For example, -0.004 with 2 decimals
    // gives "0.00" and no sign.
    negative = value < 0 && digits.find_first_not_of("0.") != std::string::npos;
    return digits;
}

}  // namespace

std::string GroupedNumber(double value, int decimals)
{
    if (!std::isfinite(value))
        return {};
    bool negative = false;
    const std::string digits = Digits(value, decimals, negative);
    return (negative ? "-" : "") + WithDecimalComma(digits).value_or(digits);
}

std::string GroupedNumberTrimmed(double value, int maxDecimals)
{
    std::string text = GroupedNumber(value, maxDecimals);
    const size_t comma = text.find(',');
    if (comma == std::string::npos)
        return text;
    // "2,500" ends at the '5' and becomes "2,5". "1.500,00" ends at the comma and loses it, giving
    // "1.500".
    const size_t last = text.find_last_not_of('0');
    text.erase(last == comma ? comma : last + 1);
    return text;
}

std::string WholeNumber(double value)
{
    if (!std::isfinite(value))
        return {};
    bool negative = false;
    const std::string digits = Digits(value, 0, negative);
    return (negative ? "-" : "") + digits;
}

}  // namespace prinvex
