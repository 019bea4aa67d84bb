#include "common/xml/XmlTreeBuilder.h"

#include <algorithm>
#include <memory>

namespace tarvo::xml {

XmlAttribute* XmlTreeBuilder::SetAttributes(CXmlNode& node, std::size_t count)
{
    XmlAttribute* attributes = m_arena.AllocateArray<XmlAttribute>(count);
    std::uninitialized_value_construct_n(attributes, count);
    node.m_attributes.Borrow(attributes, count);
    return attributes;
}

void XmlTreeBuilder::SetChildren(CXmlNode& node, std::span<CXmlNode* const> children)
{
    if (children.empty())
        return;
    CXmlNode** copy = m_arena.AllocateArray<CXmlNode*>(children.size());
    std::copy(children.begin(), children.end(), copy);
    node.m_children.Borrow(copy, children.size());
}

} // namespace tarvo::xml
