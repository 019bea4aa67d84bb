#pragma once

#include <string>
#include <string_view>

// Text helpers shared by the XML reader, writer and query.
namespace tarvo::xml {

// Name and value comparison of the XML layer: ASCII letters ignore case, other bytes compare as
// they are.
[[nodiscard]] bool EqualsNoCase(std::string_view a, std::string_view b);

[[nodiscard]] bool IsBlank(char c);
[[nodiscard]] std::string_view TrimView(std::string_view text);
void Trim(std::string& text);

// Replaces "&lt;", "&gt;", "&amp;" and "&quote;" (names in any case) in one left-to-right pass;
// any other '&' stays, so "&quot;", "&apos;" and numeric references are kept literally.
[[nodiscard]] std::string DecodeEntities(std::string_view text);
// The same, written to `out` (room for text.size() characters); returns the decoded size.
std::size_t DecodeEntitiesInto(std::string_view text, char* out);

} // namespace tarvo::xml
