#pragma once

#include "common/xml/XmlNode.h"
#include "common/xml/XmlTreeBuilder.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo::xml {

// Reads start tags by the reader's rule: the tag is trimmed; the quote is whichever of ' and "
// comes first in it; the name runs from the first '<' to the first blank (or '>'); the values
// are the texts between successive pairs of quotes after the name; each attribute name stands
// between a blank and the next '=' once the values are taken out, and the next name starts at
// the first blank after that '='. Values holding '&' are decoded and trimmed. One reader serves
// a whole parse, so its work space is allocated once. Names and values are views of the tag's
// text where they stand whole in it, else decoded or joined copies in the tree's arena.
class StartTagReader {
public:
    // 0, -1 for a self-closing tag, or an XmlResult error code. The name is set before the
    // attributes are read; the attributes only when the whole tag was read.
    [[nodiscard]] int Read(std::string_view tag, CXmlNode& node, XmlTreeBuilder& builder);

    // After a failed Read: the tag as the rule leaves it (trimmed, the values read before the
    // failure emptied), for the diagnostic report.
    [[nodiscard]] std::string FailedTagText() const;

    // After a successful Read: where the '<' that starts the name stands in the text given, and
    // whether another '<' follows it inside the tag (in the name or a value).
    [[nodiscard]] std::size_t LessThanPosition() const { return offset_ + lt_; }
    [[nodiscard]] bool HoldsAnotherLessThan() const { return lessThanInside_; }

private:
    struct Span {
        std::size_t begin;
        std::size_t end;
    };

    // The text between `begin` and `end` with the values taken out.
    [[nodiscard]] std::string WithoutValues(std::size_t begin, std::size_t end) const;
    // The same, a view of the tag when no value stands inside, else a copy kept by the builder.
    [[nodiscard]] std::string_view AttributeName(std::size_t begin, std::size_t end, XmlTreeBuilder& builder) const;

    std::string_view tag_;  // trimmed
    std::size_t offset_ = 0; // of the trimmed tag in the text given
    std::size_t lt_ = 0;
    std::size_t nameEnd_ = 0;
    std::size_t failedQuote_ = std::string_view::npos; // an opening quote that found no partner
    char quote_ = '"';
    bool emptied_ = false; // the values were taken out before the failure
    bool lessThanInside_ = false;
    std::vector<Span> values_;
    std::vector<Span> names_;
};

} // namespace tarvo::xml
