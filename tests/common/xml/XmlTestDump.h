/*
 * Renders a subtree as a one-line string the XML tests compare with; a null node gives "-", and an
 * empty text is left out, so it looks the same as no text.
 */
#pragma once

#include "common/xml/XmlNode.h"

#include <string>

// A one-line picture of a subtree: Name[attr=value;...]'text'{child,child}.
inline std::string Dump(const CXmlNode* node)
{
    if (node == nullptr)
        return "-";
    std::string out(node->GetName());
    if (node->GetAttributeCount() > 0) {
        out += '[';
        for (const auto& a : node->GetAttributes())
            out.append(a.name).append("=").append(a.value).append(";");
        // The count was checked as above zero, so at least one ';' was appended; the last one
        // becomes ']', just as the last ',' becomes '}' below.
        out.back() = ']';
    }
    if (!node->GetText().empty())
        out.append("'").append(node->GetText()).append("'");
    if (node->GetChildCount() > 0) {
        out += '{';
        for (const CXmlNode* child : node->GetChildren())
            out += Dump(child) + ",";
        out.back() = '}';
    }
    return out;
}
