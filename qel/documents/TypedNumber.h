#pragma once

#include <string>

namespace documents {

// A whole number typed in a number field: its leading whole number, 0 for an empty text or
// a text that does not start with one.
[[nodiscard]] int TextToInt(const std::string& text);

}  // namespace documents
