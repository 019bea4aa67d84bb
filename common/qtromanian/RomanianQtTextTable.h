#pragma once

#include <string_view>

// The Romanian text for one of Qt's own texts, looked up by the translation context and source
// text that Qt asks for; nullptr when the table has none.
[[nodiscard]] const char* FindRomanianQtText(std::string_view context, std::string_view source);
