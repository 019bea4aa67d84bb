#pragma once

#include <string>

// UTF-8 <-> UTF-16 for the wide ODBC calls: the program's texts are UTF-8, and the wide calls
// are the one path on which both drivers keep every character regardless of the locale.
namespace tarvo::db {

// Invalid UTF-8 bytes become U+FFFD.
std::u16string ToUtf16(const std::string& text);
std::string ToUtf8(const char16_t* text, size_t length);
// The same into `out`, whose storage is reused.
void AssignUtf8(std::string& out, const char16_t* text, size_t length);
inline std::string ToUtf8(const std::u16string& text)
{
    return ToUtf8(text.data(), text.size());
}

}  // namespace tarvo::db
