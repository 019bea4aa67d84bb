#pragma once

#include "common/xml/XmlNode.h"

#include <string>

namespace tarvo::xml {

// Appends the element and its subtree as the document text: one element per line, tabs for
// depth (at most 10), attributes as name='value' unescaped, '<' and '>' of texts escaped.
void WriteElement(const CXmlNode& root, std::string& out);

} // namespace tarvo::xml
