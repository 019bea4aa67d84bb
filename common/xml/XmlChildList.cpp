/*
 * A change to a children list first moves its items into a heap vector and tells the arena about
 * it. Removal tears down whole subtrees with an explicit pending stack instead of recursion.
 */
#include "common/xml/XmlChildList.h"

#include "common/xml/XmlArena.h"
#include "common/xml/XmlNode.h"

#include <vector>

std::vector<CXmlNode*>& XmlChildList::OwnItems()
{
    if (m_arena != nullptr)
        m_arena->NoteHeapStorage();
    return m_items.Own();
}

CXmlNode* XmlChildList::Append(std::unique_ptr<CXmlNode> child)
{
    auto& items = OwnItems();
    items.push_back(child.get());
    m_items.Sync();
    return child.release();
}

void XmlChildList::Erase(std::size_t index)
{
    auto& items = OwnItems();
    CXmlNode* removed = items[index];
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
    m_items.Sync();
    // The removed node goes through a one-item list, so Clear destroys its subtree in the same
    // non-recursive way.
    XmlChildList alone;
    alone.m_items.Borrow(&removed, 1);
    alone.Clear();
}

void XmlChildList::Clear()
{
    if (m_items.empty()) {
        m_items.Reset();
        return;
    }
    std::vector<CXmlNode*> pending(m_items.begin(), m_items.end());
    m_items.Reset();
    while (!pending.empty()) {
        CXmlNode* node = pending.back();
        pending.pop_back();
        XmlChildList& children = node->GetChildren();
        pending.insert(pending.end(), children.begin(), children.end());
        // The node's list is emptied before Destroy, because its children are already on pending
        // and its own destructor must find nothing left to free.
        children.m_items.Reset();
        CXmlNode::Destroy(node);
    }
}
