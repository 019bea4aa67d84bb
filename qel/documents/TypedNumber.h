#pragma once

#include <string>

namespace documents {

// The whole number of a number field that was checked before (CheckIntegerFields); 0 for an
// empty text or one that is not a whole number, which are never cut to their leading digits.
[[nodiscard]] int TextToInt(const std::string& text);

}  // namespace documents
