#pragma once

#include "common/xml/XmlNode.h"

#include <memory>
#include <string>
#include <vector>

// The reader's rules done literally: every child's content copied out and read recursively, end
// tags found by counting occurrences of the name. Quadratic and recursive, so only for small
// inputs; the fuzz target checks that the document reader gives the same results.
struct LiteralParse {
    int result = 0;
    std::unique_ptr<CXmlNode> root;
    std::string encoding;
    int tags = 0;
    std::vector<std::string> reports;
};

LiteralParse ParseLiterally(std::string text, bool trimText);
