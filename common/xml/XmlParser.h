#pragma once

#include "common/xml/XmlArena.h"
#include "common/xml/XmlNode.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace tarvo::xml {

// What one parse leaves behind. The tree lives in `arena` and views the text parsed, which the
// caller keeps alive with it; `root` is set as soon as the root start tag was seen and keeps what
// was read into it when a later step fails.
struct ParseState {
    std::unique_ptr<XmlArena> arena = std::make_unique<XmlArena>();
    CXmlNode* root = nullptr;
    std::string encoding;
    int tagCount = 0;
};

// Builds the tree from `text` (comments are left out of it). Returns an XmlResult code.
[[nodiscard]] int ParseXml(std::string_view text, bool trimText, ParseState& state);

} // namespace tarvo::xml
