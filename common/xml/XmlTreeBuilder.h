#pragma once

#include "common/xml/XmlArena.h"
#include "common/xml/XmlNode.h"

#include <cstddef>
#include <new>
#include <span>
#include <string_view>

namespace tarvo::xml {

// Builds a read document's nodes in its arena. Names, texts and values are views of the text
// being read, or of decoded copies kept in the arena; attribute and child lists are arrays in the
// arena. Everything handed in must live as long as the arena.
class XmlTreeBuilder {
public:
    explicit XmlTreeBuilder(XmlArena& arena) : m_arena(arena) {}

    [[nodiscard]] CXmlNode* NewNode()
    {
        return ::new (m_arena.Allocate(sizeof(CXmlNode), alignof(CXmlNode))) CXmlNode(m_arena);
    }
    static void SetName(CXmlNode& node, std::string_view name) { node.m_name = XmlString::Borrow(name); }
    static void SetText(CXmlNode& node, std::string_view text) { node.m_text = XmlString::Borrow(text); }
    // Room for `count` attributes, each to be placed before the node is given them.
    [[nodiscard]] XmlAttribute* NewAttributes(std::size_t count) { return m_arena.AllocateArray<XmlAttribute>(count); }
    static void PlaceAttribute(XmlAttribute* at, std::string_view name, std::string_view value)
    {
        ::new (at) XmlAttribute{XmlString::Borrow(name), XmlString::Borrow(value)};
    }
    static void SetAttributes(CXmlNode& node, XmlAttribute* attributes, std::size_t count)
    {
        node.m_attributes.Borrow(attributes, count);
    }
    void SetChildren(CXmlNode& node, std::span<CXmlNode* const> children);

    // Room for `size` characters of a text the caller writes, kept with the tree.
    [[nodiscard]] char* NewText(std::size_t size) { return m_arena.AllocateArray<char>(size); }
    [[nodiscard]] std::string_view Keep(std::string_view text) { return m_arena.Copy(text); }

private:
    XmlArena& m_arena;
};

} // namespace tarvo::xml
