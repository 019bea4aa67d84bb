/*
 * Helpers over a children list. Searches pick the n-th match in order and turn a miss into null
 * through GetNodeAt. Removals go through Erase or Clear, so each removed subtree is destroyed.
 */
#include "common/xml/XmlNodeList.h"

#include "common/xml/XmlText.h"

using tarvo::xml::EqualsNoCase;

namespace {

template <typename Match>
int FindIndex(const XmlNodeList& list, int n, Match match)
{
    if (n < 0)
        return -1;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (match(*list[i]) && n-- == 0)
            return static_cast<int>(i);
    return -1;
}

} // namespace

CXmlNode* FindNode(const XmlNodeList& list, std::string_view name, int n)
{
    const int index = FindIndex(list, n, [&](const CXmlNode& node) { return EqualsNoCase(node.GetName(), name); });
    return GetNodeAt(list, index);
}

CXmlNode* GetNodeAt(const XmlNodeList& list, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        return nullptr;
    return list[static_cast<std::size_t>(index)];
}

CXmlNode* FindNodeByAttribute(const XmlNodeList& list, std::string_view name,
                              std::string_view attribute, std::string_view value, int n)
{
    const int index = FindIndex(list, n, [&](const CXmlNode& node) {
        // The attribute value is copied into a string for each candidate, and a node without that
        // attribute never matches.
        std::string actual;
        return EqualsNoCase(node.GetName(), name) && node.QueryAttribute(attribute, actual) == 1 &&
               EqualsNoCase(actual, value);
    });
    return GetNodeAt(list, index);
}

int RemoveNode(XmlNodeList& list, std::string_view name, int n)
{
    return RemoveNodeAt(list, FindIndex(list, n, [&](const CXmlNode& node) { return EqualsNoCase(node.GetName(), name); }));
}

int RemoveNodeAt(XmlNodeList& list, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        return 0;
    list.Erase(static_cast<std::size_t>(index));
    return 1;
}

void RemoveAllNodes(XmlNodeList& list) { list.Clear(); }

void DeleteNodeArray(XmlNodeList& list) { RemoveAllNodes(list); }
