#pragma once

#include <optional>
#include <string_view>

// The value of the decimal number at the start of a text, after leading white space ('.' is the
// decimal point, whatever the locale); 0 when the text does not start with a number.
[[nodiscard]] double LeadingDecimalValue(std::string_view text);

// The value truncated towards zero, plus 1 when the dropped fraction is greater than 0.5
// (2.5 -> 2, 2.51 -> 3, -2.7 -> -2).
[[nodiscard]] int RoundToInt(double value);

// The rules behind ValidateNonNegative and ValidatePercent: a text is valid when it is not
// empty and its leading number (0 for none) is 0 or more, and for a percentage also 100 or less.
[[nodiscard]] bool IsNonNegativeText(std::string_view text);
[[nodiscard]] bool IsPercentText(std::string_view text);

// The value of a number field as the dialogs read one: the whole text (blanks around it allowed)
// must be a decimal number with '.' as its point; nothing otherwise.
[[nodiscard]] std::optional<double> ParseNumberField(std::string_view text);

// A whole number typed in a number field, blanks around it and a leading '+' allowed; nothing
// for an empty text, any other character or a value beyond the 4-byte range.
[[nodiscard]] std::optional<int> ParseWholeNumber(std::string_view text);
