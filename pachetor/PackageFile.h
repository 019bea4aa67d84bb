#pragma once

#include <string>
#include <string_view>

// The inner file of a package (all integers little-endian):
//   int32 branch, int32 n (a multiple of 16), n bytes: the XML text enciphered under the
//   package key of that branch, zero-padded to whole blocks.

// The inner file's bytes for the text.
[[nodiscard]] int EncodePackageInner(int branch, std::string_view text, std::string& bytes);

// Reads the header and deciphers the text (up to its first zero byte). 0 when the bytes are
// shorter than the header says or the length is negative.
[[nodiscard]] int DecodePackageInner(std::string_view bytes, int& branch, std::string& text);
