#pragma once

#include "common/text/NumberParse.h"

#include <optional>
#include <string_view>

// The value of the decimal number at the start of a text, after leading white space ('.' is the
// decimal point, whatever the locale, and ',' is when the text holds no '.'); 0 when the text
// does not start with a number.
[[nodiscard]] double LeadingDecimalValue(std::string_view text);

// The value truncated towards zero, plus 1 when the dropped fraction is greater than 0.5
// (2.5 -> 2, 2.51 -> 3, -2.7 -> -2).
[[nodiscard]] int RoundToInt(double value);

// The rules behind ValidateNonNegative and ValidatePercent: a text is valid when the whole of it
// is a number (ParseNumberField) of 0 or more, and for a percentage also 100 or less. A text
// with anything beside its number is refused rather than read as its leading digits.
[[nodiscard]] bool IsNonNegativeText(std::string_view text);
[[nodiscard]] bool IsPercentText(std::string_view text);
