#pragma once

#include "common/xml/XmlAttribute.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CXmlNode;

// The children of an element, owned, in document order.
using XmlNodeList = std::vector<std::unique_ptr<CXmlNode>>;

// One XML element: name, text, attributes and child elements. The text of an element read from a
// document is empty when it has children. Names and values are compared ignoring case.
class CXmlNode {
public:
    explicit CXmlNode(std::string name = {}, std::string text = {});
    // Tears the subtree down without recursion, so that deeply nested documents cannot exhaust
    // the stack.
    ~CXmlNode();
    CXmlNode(const CXmlNode&) = delete;
    CXmlNode& operator=(const CXmlNode&) = delete;

    [[nodiscard]] const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    [[nodiscard]] const std::string& GetText() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }

    [[nodiscard]] const std::vector<XmlAttribute>& GetAttributes() const { return m_attributes; }
    [[nodiscard]] int GetAttributeCount() const { return static_cast<int>(m_attributes.size()); }
    [[nodiscard]] XmlNodeList& GetChildren() { return m_children; }
    [[nodiscard]] const XmlNodeList& GetChildren() const { return m_children; }
    [[nodiscard]] int GetChildCount() const { return static_cast<int>(m_children.size()); }

    // The n-th child (from 0) of that name, or null.
    [[nodiscard]] CXmlNode* FindChild(std::string_view name, int n = 0) const;
    // The child at that index, or null out of range.
    [[nodiscard]] CXmlNode* GetChild(int index) const;
    // Appends a new child after the existing ones.
    CXmlNode* AddChild(std::string name, std::string text = {});
    // Appends an existing node after the existing children.
    CXmlNode* AppendChild(std::unique_ptr<CXmlNode> child);
    // Destroys the n-th child of that name; 1 when there was one.
    int RemoveChild(std::string_view name, int n = 0);
    void RemoveAllChildren();

    // Replaces the value of the attribute of that name, else appends a new pair.
    void SetAttribute(std::string_view name, std::string value);
    // Appends a pair without looking for an existing one (the reader keeps every pair it reads).
    void AppendAttribute(std::string name, std::string value);
    // Room for that many more pairs, so that a reader appending them allocates once.
    void ReserveAttributes(std::size_t count) { m_attributes.reserve(m_attributes.size() + count); }
    [[nodiscard]] std::string GetAttribute(std::string_view name) const;
    // The value at that index and its name; empty, with `name` unchanged, out of range.
    [[nodiscard]] std::string GetAttributeAt(int index, std::string& name) const;
    [[nodiscard]] int HasAttribute(std::string_view name) const;
    [[nodiscard]] int QueryAttribute(std::string_view name, std::string& value) const;

    // The first element of that name below this one, depth-first, each child before its subtree.
    [[nodiscard]] CXmlNode* FindDescendant(std::string_view name) const;

private:
    [[nodiscard]] const XmlAttribute* FindAttribute(std::string_view name) const;

    std::string m_name;
    std::string m_text;
    std::vector<XmlAttribute> m_attributes;
    XmlNodeList m_children;
};
