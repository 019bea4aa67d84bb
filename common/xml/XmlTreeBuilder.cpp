/*
 * Gives a node an arena copy of its child pointers, so the list outlives the caller's span.
 */
#include "common/xml/XmlTreeBuilder.h"

#include <algorithm>

namespace tarvo::xml {

void XmlTreeBuilder::SetChildren(CXmlNode& node, std::span<CXmlNode* const> children)
{
    // An empty span allocates nothing and leaves the node's list as it was.
    if (children.empty())
        return;
    CXmlNode** copy = m_arena.AllocateArray<CXmlNode*>(children.size());
    std::copy(children.begin(), children.end(), copy);
    node.m_children.Borrow(copy, children.size());
}

} // namespace tarvo::xml
