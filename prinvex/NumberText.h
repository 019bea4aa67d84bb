#pragma once

#include <string>

namespace prinvex {

// Numbers as a Romanian office reads them: a point between groups of three digits and a comma
// before the decimals, "1.234,50" for 1234.5 with two decimals. Rounded to the nearest; a
// value that rounds to zero has no minus sign.
[[nodiscard]] std::string GroupedNumber(double value, int decimals);
// The same with as few decimals as the value needs, at most `maxDecimals` ("2,5", "1.500").
[[nodiscard]] std::string GroupedNumberTrimmed(double value, int maxDecimals);
// A whole number as it is written on documents, without separators ("12345"): document
// numbers, years, ids.
[[nodiscard]] std::string WholeNumber(double value);

}  // namespace prinvex
