#pragma once

#include "common/xml/XmlNode.h"

#include <string>

// A one-line picture of a subtree: Name[attr=value;...]'text'{child,child}.
inline std::string Dump(const CXmlNode* node)
{
    if (node == nullptr)
        return "-";
    std::string out = node->GetName();
    if (node->GetAttributeCount() > 0) {
        out += '[';
        for (const auto& a : node->GetAttributes())
            out += a.name + "=" + a.value + ";";
        out.back() = ']';
    }
    if (!node->GetText().empty())
        out += "'" + node->GetText() + "'";
    if (node->GetChildCount() > 0) {
        out += '{';
        for (const auto& child : node->GetChildren())
            out += Dump(child.get()) + ",";
        out.back() = '}';
    }
    return out;
}
