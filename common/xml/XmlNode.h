#pragma once

#include "common/xml/XmlArray.h"
#include "common/xml/XmlAttribute.h"
#include "common/xml/XmlChildList.h"
#include "common/xml/XmlString.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace tarvo::xml {
class XmlTreeBuilder;
}

// The children of an element, owned, in document order.
using XmlNodeList = XmlChildList;

// One XML element: name, text, attributes and child elements. The text of an element read from a
// document is empty when it has children. Names and values are compared ignoring case. A node
// read from a document lives in that document's arena and views its text; whatever is set on it
// afterwards is its own copy. Names and texts handed out are valid until the node changes or dies.
class CXmlNode {
public:
    explicit CXmlNode(std::string_view name = {}, std::string_view text = {});
    ~CXmlNode() = default;
    CXmlNode(const CXmlNode&) = delete;
    CXmlNode& operator=(const CXmlNode&) = delete;

    [[nodiscard]] std::string_view GetName() const { return m_name; }
    void SetName(std::string_view name)
    {
        NoteHeapStorage();
        m_name = XmlString::Copy(name);
    }
    [[nodiscard]] std::string_view GetText() const { return m_text; }
    void SetText(std::string_view text)
    {
        NoteHeapStorage();
        m_text = XmlString::Copy(text);
    }

    [[nodiscard]] std::span<const XmlAttribute> GetAttributes() const { return m_attributes.View(); }
    [[nodiscard]] int GetAttributeCount() const { return static_cast<int>(m_attributes.size()); }
    [[nodiscard]] XmlNodeList& GetChildren() { return m_children; }
    [[nodiscard]] const XmlNodeList& GetChildren() const { return m_children; }
    [[nodiscard]] int GetChildCount() const { return static_cast<int>(m_children.size()); }

    // The n-th child (from 0) of that name, or null.
    [[nodiscard]] CXmlNode* FindChild(std::string_view name, int n = 0) const;
    // The child at that index, or null out of range.
    [[nodiscard]] CXmlNode* GetChild(int index) const;
    // Appends a new child after the existing ones.
    CXmlNode* AddChild(std::string_view name, std::string_view text = {});
    // Appends an existing node after the existing children.
    CXmlNode* AppendChild(std::unique_ptr<CXmlNode> child);
    // Destroys the n-th child of that name; 1 when there was one.
    int RemoveChild(std::string_view name, int n = 0);
    void RemoveAllChildren();

    // Replaces the value of the attribute of that name, else appends a new pair.
    void SetAttribute(std::string_view name, std::string_view value);
    // Appends a pair without looking for an existing one (the reader keeps every pair it reads).
    void AppendAttribute(std::string_view name, std::string_view value);
    [[nodiscard]] std::string GetAttribute(std::string_view name) const;
    // The value at that index and its name; empty, with `name` unchanged, out of range.
    [[nodiscard]] std::string GetAttributeAt(int index, std::string& name) const;
    [[nodiscard]] int HasAttribute(std::string_view name) const;
    [[nodiscard]] int QueryAttribute(std::string_view name, std::string& value) const;

    // The first element of that name below this one, depth-first, each child before its subtree.
    [[nodiscard]] CXmlNode* FindDescendant(std::string_view name) const;

private:
    friend class XmlChildList;
    friend class tarvo::xml::XmlTreeBuilder;

    // A node read into that arena, for the reader to fill.
    explicit CXmlNode(tarvo::xml::XmlArena& arena);
    // Ends a node whose children are gone: in place in an arena, else deleted.
    static void Destroy(CXmlNode* node);
    // Tells the arena of a read node that it is about to own storage from the heap.
    void NoteHeapStorage();

    [[nodiscard]] const XmlAttribute* FindAttribute(std::string_view name) const;

    XmlString m_name;
    XmlString m_text;
    tarvo::xml::XmlArray<XmlAttribute> m_attributes;
    XmlNodeList m_children; // also knows the arena of a read node
};
