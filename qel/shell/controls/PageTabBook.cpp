/*
 * Keeps the tab records in tab order and the index of the shown one. Each change of the current
 * index hides the old page before showing the new, so at most one page is visible. A null record,
 * or one without a page, is skipped by each operation.
 */
#include "qel/shell/controls/PageTabBook.h"

PageTabBook::~PageTabBook()
{
    DeleteAllPages();
}

int PageTabBook::AddPage(std::unique_ptr<PageTabItem> item)
{
    ShowCurrent(false);
    items_.push_back(std::move(item));
    current_ = GetPageCount() - 1;
    ShowCurrent(true);
    if (TabPage* page = items_.back() ? items_.back()->page.get() : nullptr)
        page->Focus();
    return current_;
}

void PageTabBook::SelectPage(int index)
{
    ShowCurrent(false);
    current_ = (index >= 0 && index < GetPageCount()) ? index : -1;
    ShowCurrent(true);
}

PageTabItem* PageTabBook::GetPage(int index) const
{
    return (index >= 0 && index < GetPageCount()) ? items_[static_cast<std::size_t>(index)].get() : nullptr;
}

PageTabItem* PageTabBook::FindPage(int key) const
{
    for (const auto& item : items_) {
        if (item && item->key == key)
            return item.get();
    }
    return nullptr;
}

void PageTabBook::LayoutPages(const PageRect& area)
{
    for (const auto& item : items_) {
        if (item && item->page)
            item->page->SetBounds(area);
    }
}

void PageTabBook::DeleteAllPages()
{
    // Each page is destroyed before its record and the vector is emptied, so a later call, as from
    // the destructor, finds nothing left.
    for (auto& item : items_) {
        if (item)
            item->page.reset();
        item.reset();
    }
    items_.clear();
    current_ = -1;
}

PageRect PageTabBook::PageArea(const PageRect& control, int tabHeight, int tabRows)
{
    // Example: a control {0, 0, 400, 300} with one row of 20-pixel tabs gives {2, 23, 397, 297}.
    return {control.left + 2, control.top + tabHeight * tabRows + 3, control.right - 3, control.bottom - 3};
}

void PageTabBook::ShowCurrent(bool visible)
{
    PageTabItem* item = GetPage(current_);
    if (item != nullptr && item->page)
        item->page->SetVisible(visible);
}
