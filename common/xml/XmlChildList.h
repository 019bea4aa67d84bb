#pragma once

#include "common/xml/XmlArray.h"

#include <cstddef>
#include <memory>
#include <vector>

class CXmlNode;
namespace tarvo::xml {
class XmlArena;
}

// The children of an element, in document order, owned: removing one destroys its subtree. A
// child the reader placed in the document's arena is destroyed in place, one made by hand is
// deleted. Subtrees are torn down without recursion, so that deeply nested documents cannot
// exhaust the stack. The list of a node read into an arena tells that arena when it takes its
// own storage from the heap.
class XmlChildList {
public:
    XmlChildList() = default;
    explicit XmlChildList(tarvo::xml::XmlArena* arena) : m_arena(arena) {}
    ~XmlChildList() { Clear(); }
    XmlChildList(const XmlChildList&) = delete;
    XmlChildList& operator=(const XmlChildList&) = delete;

    [[nodiscard]] std::size_t size() const { return m_items.size(); }
    [[nodiscard]] bool empty() const { return m_items.empty(); }
    [[nodiscard]] CXmlNode* const* begin() const { return m_items.begin(); }
    [[nodiscard]] CXmlNode* const* end() const { return m_items.end(); }
    [[nodiscard]] CXmlNode* operator[](std::size_t index) const { return m_items[index]; }

    // Appends a node made by hand; returns it.
    CXmlNode* Append(std::unique_ptr<CXmlNode> child);
    // Destroys the child at that index (which must be in range) and its subtree.
    void Erase(std::size_t index);
    void Clear();
    // Empties the list without visiting its nodes, which must all be arena nodes owning nothing:
    // the arena's blocks go with them.
    void Forget() { m_items.Reset(); }

    // The reader's children: `count` nodes of the arena at `nodes`, an array in the arena too.
    void Borrow(CXmlNode** nodes, std::size_t count) { m_items.Borrow(nodes, count); }

    // The arena of the node that holds this list, null for a node made by hand.
    [[nodiscard]] tarvo::xml::XmlArena* Arena() const { return m_arena; }

private:
    // The items in a vector of the list's own, for a change.
    [[nodiscard]] std::vector<CXmlNode*>& OwnItems();

    tarvo::xml::XmlArray<CXmlNode*> m_items;
    tarvo::xml::XmlArena* m_arena = nullptr;
};
