#include "common/xml/XmlNode.h"

#include "common/xml/XmlNodeList.h"
#include "common/xml/XmlText.h"

using tarvo::xml::EqualsNoCase;

CXmlNode::CXmlNode(std::string name, std::string text) : m_name(std::move(name)), m_text(std::move(text)) {}

CXmlNode::~CXmlNode()
{
    XmlNodeList pending = std::move(m_children);
    while (!pending.empty()) {
        std::unique_ptr<CXmlNode> node = std::move(pending.back());
        pending.pop_back();
        for (auto& child : node->m_children)
            pending.push_back(std::move(child));
        node->m_children.clear();
    }
}

CXmlNode* CXmlNode::FindChild(std::string_view name, int n) const { return FindNode(m_children, name, n); }

CXmlNode* CXmlNode::GetChild(int index) const { return GetNodeAt(m_children, index); }

CXmlNode* CXmlNode::AddChild(std::string name, std::string text)
{
    return AppendChild(std::make_unique<CXmlNode>(std::move(name), std::move(text)));
}

CXmlNode* CXmlNode::AppendChild(std::unique_ptr<CXmlNode> child)
{
    m_children.push_back(std::move(child));
    return m_children.back().get();
}

int CXmlNode::RemoveChild(std::string_view name, int n) { return RemoveNode(m_children, name, n); }

void CXmlNode::RemoveAllChildren() { RemoveAllNodes(m_children); }

const XmlAttribute* CXmlNode::FindAttribute(std::string_view name) const
{
    for (const auto& attribute : m_attributes)
        if (EqualsNoCase(attribute.name, name))
            return &attribute;
    return nullptr;
}

void CXmlNode::SetAttribute(std::string_view name, std::string value)
{
    for (auto& attribute : m_attributes) {
        if (EqualsNoCase(attribute.name, name)) {
            attribute.value = std::move(value);
            return;
        }
    }
    AppendAttribute(std::string(name), std::move(value));
}

void CXmlNode::AppendAttribute(std::string name, std::string value)
{
    m_attributes.push_back({std::move(name), std::move(value)});
}

std::string CXmlNode::GetAttribute(std::string_view name) const
{
    const XmlAttribute* attribute = FindAttribute(name);
    return attribute != nullptr ? attribute->value : std::string();
}

std::string CXmlNode::GetAttributeAt(int index, std::string& name) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_attributes.size())
        return {};
    const XmlAttribute& attribute = m_attributes[static_cast<std::size_t>(index)];
    name = attribute.name;
    return attribute.value;
}

int CXmlNode::HasAttribute(std::string_view name) const { return FindAttribute(name) != nullptr ? 1 : 0; }

int CXmlNode::QueryAttribute(std::string_view name, std::string& value) const
{
    const XmlAttribute* attribute = FindAttribute(name);
    if (attribute == nullptr)
        return 0;
    value = attribute->value;
    return 1;
}

CXmlNode* CXmlNode::FindDescendant(std::string_view name) const
{
    // Pre-order without recursion: a stack of (list, next index) positions.
    std::vector<std::pair<const XmlNodeList*, std::size_t>> stack{{&m_children, 0}};
    while (!stack.empty()) {
        auto& [list, index] = stack.back();
        if (index >= list->size()) {
            stack.pop_back();
            continue;
        }
        CXmlNode* node = (*list)[index++].get();
        if (EqualsNoCase(node->GetName(), name))
            return node;
        if (!node->m_children.empty())
            stack.emplace_back(&node->m_children, 0);
    }
    return nullptr;
}
