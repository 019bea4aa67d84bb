#pragma once

#include <memory>
#include <string>

// A rectangle with exclusive right and bottom edges, in the tab control's client coordinates.
struct PageRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const PageRect&) const = default;
};

// The window behind one tab, as the tab control needs it.
class TabPage {
public:
    virtual ~TabPage() = default;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetBounds(const PageRect& bounds) = 0;
    virtual void Focus() = 0;
};

// The record attached to each tab. The tab control owns it and the page it holds; a record
// may have no page.
struct PageTabItem {
    int key = -1;
    std::string title;
    std::unique_ptr<TabPage> page;
};
