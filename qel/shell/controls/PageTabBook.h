#pragma once

#include "qel/shell/controls/PageTabItem.h"

#include <memory>
#include <vector>

// The pages of a tab control and which one is shown: only the selected tab's page is visible,
// and a change hides the old page before the new one is shown.
class PageTabBook {
public:
    PageTabBook() = default;
    PageTabBook(const PageTabBook&) = delete;
    PageTabBook& operator=(const PageTabBook&) = delete;
    ~PageTabBook();

    // Hides the shown page, appends the record and makes it current (shown and focused).
    // Returns its index.
    int AddPage(std::unique_ptr<PageTabItem> item);
    // Hides the shown page; an index of an existing tab becomes current and its page is shown,
    // any other index (-1) leaves no page shown.
    void SelectPage(int index);
    [[nodiscard]] PageTabItem* GetPage(int index) const;
    // The first record in tab order with that key, or null.
    [[nodiscard]] PageTabItem* FindPage(int key) const;
    [[nodiscard]] int GetCurrentIndex() const { return current_; }
    [[nodiscard]] int GetPageCount() const { return static_cast<int>(items_.size()); }
    // Gives every page the same bounds.
    void LayoutPages(const PageRect& area);
    // Deletes every page and record (in tab order), once.
    void DeleteAllPages();

    // The area that pages fill inside a tab control of the given size whose tabs stand in
    // tabRows rows of tabHeight pixels.
    [[nodiscard]] static PageRect PageArea(const PageRect& control, int tabHeight, int tabRows);

private:
    void ShowCurrent(bool visible);

    std::vector<std::unique_ptr<PageTabItem>> items_;
    int current_ = -1;
};
