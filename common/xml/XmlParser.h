#pragma once

#include "common/xml/XmlNode.h"

#include <memory>
#include <string>
#include <string_view>

namespace tarvo::xml {

// What one parse leaves behind; `root` is set as soon as the root start tag was seen and keeps
// what was read into it when a later step fails.
struct ParseState {
    std::unique_ptr<CXmlNode> root;
    std::string encoding;
    int tagCount = 0;
};

// Builds the tree from `text` (comments are left out of it). Returns an XmlResult code.
[[nodiscard]] int ParseXml(std::string_view text, bool trimText, ParseState& state);

} // namespace tarvo::xml
