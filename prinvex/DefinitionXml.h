#pragma once

#include <string>
#include <utility>
#include <vector>

namespace prinvex {

// One element of a report definition file, as standard XML reads it: attribute values keep
// exactly the text between their quotes with the entities decoded, and every element knows
// the line its start tag stands on, so that errors can point at it.
struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text;                  // the character data of the element itself, untrimmed
    std::vector<XmlElement> children;
    int line = 0;

    // Names compare ignoring ASCII case.
    [[nodiscard]] bool HasAttribute(const std::string& key) const;
    // The value of the attribute, "" when it is missing.
    [[nodiscard]] std::string Attribute(const std::string& key) const;
    // The first child of that name, nullptr when none.
    [[nodiscard]] const XmlElement* Child(const std::string& key) const;
};

// Reads a definition file's text: an optional UTF-8 byte order mark and prolog (which must not
// declare an encoding other than UTF-8), comments, CDATA sections, the five named entities and
// numeric character references. On failure returns false with the reason, which starts with
// "line N: " where the text goes wrong.
[[nodiscard]] bool ParseDefinitionXml(const std::string& text, XmlElement& root, std::string& error);

}  // namespace prinvex
