#pragma once

// Results of CXmlDocument::Parse. The texts are the library's own; no window shows them.
enum XmlResult : int {
    XML_SUCCESS = 0,
    XML_EMPTY = 1,           // "XML-ul nu a fost incarcat"
    XML_MALFORMED = 2,       // "XML malformat"
    XML_NO_LESS_THAN = 3,    // "Nu s-a gasit simbolul '<'"
    XML_NO_GREATER_THAN = 4, // "Nu s-a gasit simbolul '>'"
    XML_NO_QUOTE = 5,        // "Nu s-a gasit un apostrof sau o ghilimea"
    XML_UNPAIRED = 6,        // "Eroare necunoscuta": attribute names and values do not pair up
};

// The text of a result code; empty for a code outside 0..6.
[[nodiscard]] const char* GetXmlResultText(int result);
