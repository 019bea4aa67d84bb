#pragma once

#include "common/xml/XmlNode.h"

#include <string>
#include <string_view>

// The text of a deciphered settings file: up to its first zero byte (the padding), or to the end
// of the data when there is none, converted from windows-1250 to UTF-8.
[[nodiscard]] std::string SettingsTextOf(std::string_view plainCp1250);

// Whether the windows-1250 plaintext of a settings file, read as a load reads it, gives back the
// tree of `written`: the same elements in the same order, with the same names, attributes and
// texts. Names must come back as they are; texts as windows-1250 holds them and as the reader
// keeps them (without leading and trailing blanks; none for an element that holds others). A save
// checks the text it is about to write with it, so that no value set, and no value already in
// the file, is lost to a text that does not read back.
[[nodiscard]] bool ReadsBackAs(std::string_view plainCp1250, const CXmlNode& written);
