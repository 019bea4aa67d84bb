#pragma once

#include "common/base/DateTime.h"

#include <string>
#include <string_view>

// Text operations of the data-service traffic.

// Form escaping of the request fields: the 25 reserved characters become %XX ("%" first); every
// other byte, those above 127 included, passes unchanged.
[[nodiscard]] std::string UrlEscape(std::string_view text);
// The exact inverse of UrlEscape ("%25" turned back last).
[[nodiscard]] std::string UrlUnescape(std::string_view text);

// "&" "<" ">" as the service's parameter values carry them.
[[nodiscard]] std::string XmlEscapeValue(std::string_view text);
// "&quot;" "&apos;" "&lt;" "&gt;" "&amp;" back to their characters ("&amp;" last).
[[nodiscard]] std::string XmlUnescape(std::string_view text);

// "dd-mm-yyyy hh:mm:ss"; empty for a null or invalid date.
[[nodiscard]] std::string FormatServiceDate(const DateTime& date);

// The value of an attribute inside a start tag text ("<X a=1 b=\"two\">"), quoted or not;
// empty when absent. Attribute names compare ignoring case.
[[nodiscard]] std::string GetAttributeValue(std::string_view startTag, std::string_view name);
// Same, telling an absent attribute apart: false when the tag has none of that name.
[[nodiscard]] bool FindAttributeValue(std::string_view startTag, std::string_view name, std::string& value);
