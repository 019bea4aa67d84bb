#pragma once

#include "common/xml/XmlNode.h"

#include <string_view>

// Helpers on a children list. Names and values compare ignoring case; an index or count out of
// range gives null or 0. The list owns its nodes, so removing a node destroys it.

[[nodiscard]] CXmlNode* FindNode(const XmlNodeList& list, std::string_view name, int n = 0);
[[nodiscard]] CXmlNode* GetNodeAt(const XmlNodeList& list, int index);
// The n-th node of that name whose attribute has that value.
[[nodiscard]] CXmlNode* FindNodeByAttribute(const XmlNodeList& list, std::string_view name,
                                            std::string_view attribute, std::string_view value,
                                            int n = 0);
int RemoveNode(XmlNodeList& list, std::string_view name, int n = 0);
int RemoveNodeAt(XmlNodeList& list, int index);
void RemoveAllNodes(XmlNodeList& list);
// Same as RemoveAllNodes: the list owns its nodes.
void DeleteNodeArray(XmlNodeList& list);
