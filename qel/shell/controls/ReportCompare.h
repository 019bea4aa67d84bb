#pragma once

#include <cstdint>
#include <string_view>

// Comparisons behind the typed columns of the report list. Each returns -1, 0 or 1.

// Byte by byte after folding A-Z onto a-z; other bytes compare by their unsigned value.
[[nodiscard]] int CompareTextNoCase(std::string_view a, std::string_view b);

// Texts written as dd/mm/yyyy (any separator): an empty text comes before every other one;
// otherwise year (4 characters from position 6), month (2 from 3), day (2 from 0) decide.
[[nodiscard]] int CompareDateStrings(std::string_view a, std::string_view b);

// The leading decimal integer after white space and an optional sign; 0 when there is none.
// Values beyond 64 bits saturate.
[[nodiscard]] std::int64_t LeadingInteger(std::string_view text);

// The leading decimal number ('.' as the decimal point) after white space; 0 when there is
// none. Held in single precision, as the list compares it.
[[nodiscard]] float LeadingNumber(std::string_view text);

// The leading number written with a decimal comma and points between groups of three digits
// ("-1.234,5"), after white space; 0 when there is none.
[[nodiscard]] double LeadingCommaNumber(std::string_view text);

[[nodiscard]] int CompareLeadingIntegers(std::string_view a, std::string_view b);
[[nodiscard]] int CompareLeadingNumbers(std::string_view a, std::string_view b);
