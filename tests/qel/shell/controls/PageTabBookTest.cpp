/*
 * Tests PageTabBook, which owns tab items and their pages and shows only the selected one, through
 * FakePage, which writes every show, hide, focus and delete into a shared PageLog. Comparing the
 * log after each call checks the order of visibility calls, lookups by key and index, page layout
 * below the tab rows, and that each page is deleted exactly once.
 */
#include "qel/shell/controls/PageTabBook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records what the book does to each page; the log outlives the pages.
struct PageLog {
    std::vector<std::string> events;
};

// Records calls by name in the log it is given and keeps the last bounds it got in last.
class FakePage : public TabPage {
public:
    FakePage(PageLog& log, std::string name) : log_(log), name_(std::move(name)) {}
    ~FakePage() override { log_.events.push_back("delete " + name_); }
    FakePage(const FakePage&) = delete;
    FakePage& operator=(const FakePage&) = delete;
    void SetVisible(bool visible) override { log_.events.push_back((visible ? "show " : "hide ") + name_); }
    void SetBounds(const PageRect& bounds) override { last = bounds; }
    void Focus() override { log_.events.push_back("focus " + name_); }
    PageRect last;

private:
    PageLog& log_;
    std::string name_;
};

// Builds a tab item with the given key and title; withPage false leaves the item with no page.
std::unique_ptr<PageTabItem> Item(PageLog& log, int key, const std::string& name, bool withPage = true)
{
    auto item = std::make_unique<PageTabItem>();
    item->key = key;
    item->title = name;
    if (withPage)
        item->page = std::make_unique<FakePage>(log, name);
    return item;
}

using Events = std::vector<std::string>;

TEST(PageTabBookTest, OnlyTheSelectedPageIsShown)
{
    PageLog log;
    PageTabBook book;
    EXPECT_EQ(book.AddPage(Item(log, 10, "a")), 0);
    EXPECT_EQ(book.AddPage(Item(log, 20, "b")), 1);
    // Each AddPage selects the new page: the previous one is hidden before the new one is shown
    // and focused. A later SelectPage shows the page without focusing it.
    EXPECT_EQ(log.events, (Events{"show a", "focus a", "hide a", "show b", "focus b"}));
    log.events.clear();
    book.SelectPage(0);
    EXPECT_EQ(log.events, (Events{"hide b", "show a"}));
    log.events.clear();
    book.SelectPage(-1);
    EXPECT_EQ(log.events, (Events{"hide a"}));
    EXPECT_EQ(book.GetCurrentIndex(), -1);
}

TEST(PageTabBookTest, TabWithoutPageAndLookups)
{
    PageLog log;
    PageTabBook book;
    book.AddPage(Item(log, 10, "a"));
    book.AddPage(Item(log, 7, "empty", false));
    book.AddPage(Item(log, 10, "a2"));
    book.SelectPage(1);  // nothing to show, nothing fails
    EXPECT_EQ(book.GetCurrentIndex(), 1);
    // Key 10 appears twice; FindPage returns the first item, titled "a".
    EXPECT_EQ(book.FindPage(10)->title, "a");
    EXPECT_EQ(book.FindPage(99), nullptr);
    EXPECT_EQ(book.GetPage(3), nullptr);
    EXPECT_EQ(book.GetPage(-1), nullptr);
}

TEST(PageTabBookTest, PagesStartBelowEveryTabRow)
{
    const PageRect control{0, 0, 300, 200};
    // With a 300 by 200 control and 20-pixel tab rows, the page top is 3 plus 20 per row: 23 for
    // one row, 43 for two, while the other edges keep their insets.
    EXPECT_EQ(PageTabBook::PageArea(control, 20, 1), (PageRect{2, 23, 297, 197}));
    EXPECT_EQ(PageTabBook::PageArea(control, 20, 2), (PageRect{2, 43, 297, 197}));
    PageLog log;
    PageTabBook book;
    book.AddPage(Item(log, 1, "a"));
    book.LayoutPages(PageTabBook::PageArea(control, 20, 2));
    // The book holds pages as TabPage, so the cast is needed to reach the bounds the fake
    // recorded.
    EXPECT_EQ(static_cast<FakePage*>(book.GetPage(0)->page.get())->last.top, 43);
}

TEST(PageTabBookTest, DestructionFreesEveryPageOnce)
{
    PageLog log;
    {
        PageTabBook book;
        book.AddPage(Item(log, 1, "a"));
        book.AddPage(Item(log, 2, "b"));
        // DeleteAllPages frees a and b here; the log is cleared afterwards, so only the
        // destructor's deletion of c remains.
        book.DeleteAllPages();
        book.AddPage(Item(log, 3, "c"));
        log.events.clear();
    }
    EXPECT_EQ(log.events, (Events{"delete c"}));
}

} // namespace
