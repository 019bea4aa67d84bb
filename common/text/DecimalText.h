#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Numbers in the texts that programs exchange (SQL values, driver buffers, packages, data-service
// requests, DBF fields): '.' is always the decimal point. printf("%f") and strtod follow the
// process's LC_NUMERIC, which is the desktop's in a program and the host's in a library, so they
// are not used for these texts.

// The text printf("%.*f", decimals, value) writes in the C locale ("1375.75", "-0.50", "inf");
// a negative count of decimals means printf's default of six.
[[nodiscard]] std::string FixedDecimalText(double value, int decimals);

// The number at the start of `text` as strtod reads it in the C locale (leading white space,
// a sign, digits with '.', an exponent); 0 when the text does not start with a number. When
// `used` is given it receives the count of characters read, 0 when there was no number.
[[nodiscard]] double LeadingDecimal(std::string_view text, std::size_t* used = nullptr);
