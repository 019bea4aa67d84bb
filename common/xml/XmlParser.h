#pragma once

#include "common/xml/XmlNode.h"

#include <memory>
#include <string>

namespace tarvo::xml {

// What one parse leaves behind; `root` is set as soon as the root start tag was seen and keeps
// what was read into it when a later step fails.
struct ParseState {
    std::unique_ptr<CXmlNode> root;
    std::string encoding;
    int tagCount = 0;
};

// Builds the tree from `text` (comments are removed from it; it is emptied when the content of
// the root fails). Returns an XmlResult code.
[[nodiscard]] int ParseXml(std::string& text, bool trimText, ParseState& state);

// Reads one start tag into `node`: 0, -1 for a self-closing tag, or an error code. `tag` is left
// as the rule leaves it (trimmed, quoted values emptied), for the error report.
[[nodiscard]] int ReadStartTag(std::string& tag, CXmlNode& node);

} // namespace tarvo::xml
