/*
 * A read node lives in its document's arena, and its children list holds that arena, while a
 * hand-made node has none and is deleted normally. Every setter first tells the arena that heap
 * storage is coming, so the document visits the tree before it drops the arena's blocks. Attribute
 * lookups scan in order with case-insensitive names, so the first match wins among duplicates the
 * reader kept.
 */
#include "common/xml/XmlNode.h"

#include "common/xml/XmlArena.h"
#include "common/xml/XmlNodeList.h"
#include "common/xml/XmlText.h"

#include <utility>
#include <vector>

using tarvo::xml::EqualsNoCase;

CXmlNode::CXmlNode(std::string_view name, std::string_view text)
    : m_name(XmlString::Copy(name)), m_text(XmlString::Copy(text))
{
}

CXmlNode::CXmlNode(tarvo::xml::XmlArena& arena) : m_children(&arena) {}

void CXmlNode::Destroy(CXmlNode* node)
{
    // An arena node gets only its destructor run, since the arena keeps its bytes and they never
    // came from new.
    if (node->m_children.Arena() != nullptr)
        node->~CXmlNode();
    else
        delete node;
}

void CXmlNode::NoteHeapStorage()
{
    if (tarvo::xml::XmlArena* arena = m_children.Arena())
        arena->NoteHeapStorage();
}

CXmlNode* CXmlNode::FindChild(std::string_view name, int n) const { return FindNode(m_children, name, n); }

CXmlNode* CXmlNode::GetChild(int index) const { return GetNodeAt(m_children, index); }

CXmlNode* CXmlNode::AddChild(std::string_view name, std::string_view text)
{
    return AppendChild(std::make_unique<CXmlNode>(name, text));
}

CXmlNode* CXmlNode::AppendChild(std::unique_ptr<CXmlNode> child) { return m_children.Append(std::move(child)); }

int CXmlNode::RemoveChild(std::string_view name, int n) { return RemoveNode(m_children, name, n); }

void CXmlNode::RemoveAllChildren() { RemoveAllNodes(m_children); }

const XmlAttribute* CXmlNode::FindAttribute(std::string_view name) const
{
    for (const auto& attribute : m_attributes)
        if (EqualsNoCase(attribute.name, name))
            return &attribute;
    return nullptr;
}

void CXmlNode::SetAttribute(std::string_view name, std::string_view value)
{
    for (std::size_t i = 0; i < m_attributes.size(); ++i) {
        if (EqualsNoCase(m_attributes[i].name, name)) {
            // Noted before Own, which moves the attributes into a heap vector, and the new value
            // is a heap copy too.
            NoteHeapStorage();
            m_attributes.Own()[i].value = XmlString::Copy(value);
            return;
        }
    }
    AppendAttribute(name, value);
}

void CXmlNode::AppendAttribute(std::string_view name, std::string_view value)
{
    NoteHeapStorage();
    auto& attributes = m_attributes.Own();
    // Both strings are heap copies, even on a read node, added after Own has moved the arena's
    // pairs into the vector.
    attributes.push_back({XmlString::Copy(name), XmlString::Copy(value)});
    m_attributes.Sync();
}

std::string CXmlNode::GetAttribute(std::string_view name) const
{
    const XmlAttribute* attribute = FindAttribute(name);
    return attribute != nullptr ? std::string(attribute->value) : std::string();
}

std::string CXmlNode::GetAttributeAt(int index, std::string& name) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_attributes.size())
        return {};
    const XmlAttribute& attribute = m_attributes[static_cast<std::size_t>(index)];
    name = attribute.name;
    return std::string(attribute.value);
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
        // This reference to the top entry is used only before emplace_back, which can reallocate
        // the stack.
        auto& [list, index] = stack.back();
        if (index >= list->size()) {
            stack.pop_back();
            continue;
        }
        CXmlNode* node = (*list)[index++];
        if (EqualsNoCase(node->GetName(), name))
            return node;
        // Only non-empty lists are pushed, so the stack holds just the current path. With root
        // children A (holding B) and then C, the visit order is A, B, C.
        if (!node->m_children.empty())
            stack.emplace_back(&node->m_children, 0);
    }
    return nullptr;
}
