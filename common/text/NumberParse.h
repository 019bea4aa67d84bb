#pragma once

#include <optional>
#include <string_view>

// Readers of numbers typed as text. Each takes the whole text (blanks around it allowed) or
// nothing: a text is never cut to its leading digits.

// A decimal number with '.' as its point, or ',' as its point when the text holds no '.'
// (the clerk's decimal comma); a leading sign and an exponent allowed, no hexadecimal,
// infinity or not-a-number spellings.
[[nodiscard]] std::optional<double> ParseNumberField(std::string_view text);

// A whole number of the 4-byte range, a leading '+' or '-' allowed.
[[nodiscard]] std::optional<int> ParseWholeNumber(std::string_view text);

// A code written as digits only (a personal or fiscal code), 1 to maxDigits of them.
[[nodiscard]] std::optional<long long> ParseDigitCode(std::string_view text, int maxDigits);

// The text between its leading and trailing blanks (spaces and tabs).
[[nodiscard]] std::string_view TrimBlanks(std::string_view text);
