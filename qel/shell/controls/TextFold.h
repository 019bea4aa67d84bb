#pragma once

#include <string>
#include <string_view>

// Case-insensitive handling of UTF-8 texts for the combo's type-ahead: ASCII letters and the
// Latin letters of the Romanian alphabet and its neighbours fold to lower case.
namespace TextFold {

[[nodiscard]] std::u32string Folded(std::string_view text);
[[nodiscard]] bool StartsWithNoCase(std::string_view text, std::string_view prefix);
// -1, 0 or 1 over the folded code points.
[[nodiscard]] int CompareNoCase(std::string_view a, std::string_view b);
[[nodiscard]] int CodePointCount(std::string_view text);
// The byte offset of code point n (the text's size when it has fewer).
[[nodiscard]] int ByteOffsetOfCodePoint(std::string_view text, int n);

} // namespace TextFold
