#pragma once

#include <string>

// The text the user sees for a database error text: when it holds a ":", what follows the
// first ":", cut after its last "!" when it has one, prefixed with "eroare: " and upper-cased
// (Romanian and other Central European letters included); a text without ":" unchanged.
[[nodiscard]] std::string ErrorTextForUser(const std::string& text);

// Upper case of a UTF-8 text: ASCII and the Latin letters of the Central European code page.
[[nodiscard]] std::string UpperCaseUtf8(const std::string& text);

// One line of the error logs: "\n[tag][local time in ctime form] " followed by the text as it
// stands.
[[nodiscard]] std::string ErrorLogLine(const std::string& tag, const std::string& text);
