#pragma once

#include <string>
#include <string_view>

// Conversion between the program's UTF-8 texts and the windows-1250 bytes of the files and peers
// that hold them (settings file, packages, DBF tables).
//
// Characters that windows-1250 cannot hold become '?'. The Romanian letters with a comma below
// (U+0218..U+021B) are first folded to their cedilla forms, which windows-1250 does hold, so that
// text typed on a modern keyboard keeps its letters. Bytes that are not valid UTF-8 also become
// '?', one per byte. On the way back, the five byte values that windows-1250 leaves unassigned
// become '?'.

[[nodiscard]] std::string Utf8ToCp1250(std::string_view utf8);
[[nodiscard]] std::string Cp1250ToUtf8(std::string_view cp1250);
