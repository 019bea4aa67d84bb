#pragma once

#include <string_view>

// Whether a UTF-8 text may name a section or a key of the settings file: an XML element name
// (a letter, '_' or ':' first, then letters, digits, '-', '.', '_', ':' and the other name
// characters of XML 1.0) that windows-1250, the file's code page, holds as it is. Anything else
// (empty, a blank, '<', '>', '/', a quote, '&', a leading digit) would be written as a start tag
// that no reader can take apart, or as a query step that finds another element; a name that the
// code page changes would be found under another name once the file is read again.
[[nodiscard]] bool IsValidSettingsName(std::string_view utf8);
