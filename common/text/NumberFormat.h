#pragma once

#include <optional>
#include <string>
#include <string_view>

// A plain decimal number as printf or the database writes it ("-1234.500": an optional '-',
// digits, optionally '.' and digits) written as a Romanian office reads it, with a point between
// groups of three digits and a decimal comma ("-1.234,500"); the decimals are kept as they
// stand. Nothing for any other text.
[[nodiscard]] std::optional<std::string> WithDecimalComma(std::string_view plain);
