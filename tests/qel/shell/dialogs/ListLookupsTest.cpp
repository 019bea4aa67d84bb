/*
 * Tests lookups over a report list and over a tree. In the list they cover numeric column values
 * and their sum, finding rows by row data, and rows whose column 1 reads exactly "PRINCIPAL". In
 * the tree they cover a depth-first search of items by their Qt::UserRole data. The fixture's Fill
 * clears and rebuilds one list for each case, so every lookup sees only that case's rows.
 */
#include "qel/shell/dialogs/ListLookups.h"

#include "qel/shell/controls/ReportListCtrl.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Row data goes into the row's data, activity into column 1 and quantity into column 2.
struct Row {
    int data;
    std::string activity;
    std::string quantity;
};

// An activity list as the person editors fill it: id in the row data, kind in column 1.
class ActivityList : public ::testing::Test {
protected:
    void Fill(const std::vector<Row>& rows)
    {
        list.SetColumns({"Denumire", "Tip", "Cantitate"});
        // Clearing first lets the loops below refill the same list without keeping the earlier
        // case's rows.
        list.DeleteAllRows();
        for (const Row& r : rows) {
            const int i = list.AddRow("activitate");
            list.SetCellText(i, 1, r.activity);
            list.SetCellText(i, 2, r.quantity);
            list.SetRowData(i, r.data);
        }
        list.FinishFill();
    }

    CReportListCtrl list;
};

TEST_F(ActivityList, ColumnValuesAndTheirSum)
{
    Fill({{1, "", "12.5"}, {2, "", "10,5"}, {3, "", "abc"}, {4, "", "-2"}});
    EXPECT_DOUBLE_EQ(ListColumnValue(list, 2, 0), 12.5);
    EXPECT_DOUBLE_EQ(ListColumnValue(list, 2, 1), 10.5);  // the decimal comma
    EXPECT_DOUBLE_EQ(ListColumnValue(list, 2, 2), 0.0);
    // Row -1 sums the whole column: 12.5 + 10.5 + 0 + (-2) = 21. A text that does not read as a
    // number adds 0.
    EXPECT_DOUBLE_EQ(ListColumnValue(list, 2, -1), 21.0);
    // A row past the end, or a column that does not exist, reads as 0.
    EXPECT_DOUBLE_EQ(ListColumnValue(list, 2, 4), 0.0);
    EXPECT_DOUBLE_EQ(ListColumnValue(list, 7, 0), 0.0);
    Fill({});
    EXPECT_DOUBLE_EQ(ListColumnValue(list, 2, -1), 0.0);
}

TEST_F(ActivityList, FindByData)
{
    Fill({{5, "", ""}, {-1, "", ""}, {9, "", ""}, {5, "", ""}});
    // Data 5 is on rows 0 and 3, and the first row wins. The value -1 is found like any other.
    EXPECT_EQ(FindItemByData(list, 5), 0);
    EXPECT_EQ(FindItemByData(list, 9), 2);
    EXPECT_EQ(FindItemByData(list, -1), 1);
    EXPECT_EQ(FindItemByData(list, 7), -1);
    EXPECT_EQ(ListHasItemData(list, 9), 1);
    EXPECT_EQ(ListHasItemData(list, 7), 0);
}

TEST_F(ActivityList, FindItemDataOrPrincipalSeesOnlyThePrincipalRowsBeforeTheMatch)
{
    struct Case {
        const char* name;
        std::vector<Row> rows;
        int value;
        int result;
        int flag;
    };
    // The result is 1 on a match and 0 otherwise. The flag becomes 1 only when a row reading
    // exactly "PRINCIPAL" comes before the match, or anywhere in the list when nothing matches.
    // Otherwise it becomes 0.
    const std::vector<Case> cases = {
        {"match first", {{4, "PRINCIPAL", ""}, {7, "", ""}}, 4, 1, 0},
        {"principal before match", {{4, "PRINCIPAL", ""}, {7, "", ""}}, 7, 1, 1},
        {"principal after match", {{7, "", ""}, {4, "PRINCIPAL", ""}}, 7, 1, 0},
        {"no match, principal seen", {{4, "PRINCIPAL", ""}}, 9, 0, 1},
        {"only exact text counts", {{4, "principal", ""}, {5, "PRINCIPAL ", ""}}, 9, 0, 0},
        {"empty list", {}, 9, 0, 0},
    };
    for (const Case& c : cases) {
        Fill(c.rows);
        // Starting at 77 proves that every call overwrites the flag, even when it sets it to 0.
        int flag = 77;
        EXPECT_EQ(FindItemDataOrPrincipal(list, c.value, flag), c.result) << c.name;
        EXPECT_EQ(flag, c.flag) << c.name;
    }
}

TEST_F(ActivityList, CollectItemDataAndThePrincipalRow)
{
    // The leftover 99 and 98 must be replaced entirely by the list's data, not appended to.
    std::vector<unsigned> data{99, 98};
    Fill({{3, "", ""}, {-1, "", ""}, {8, "", ""}});
    int principal = 0;
    EXPECT_EQ(CollectItemDataAndPrincipal(data, list, principal), 3);
    // Row data -1 comes back as 0xFFFFFFFF in the unsigned vector. With no "PRINCIPAL" row,
    // principal is set to -1.
    EXPECT_EQ(data, (std::vector<unsigned>{3, 0xFFFFFFFFu, 8}));
    EXPECT_EQ(principal, -1);

    // The last "PRINCIPAL" row wins.
    Fill({{3, "PRINCIPAL", ""}, {6, "", ""}, {8, "PRINCIPAL", ""}});
    EXPECT_EQ(CollectItemDataAndPrincipal(data, list, principal), 3);
    EXPECT_EQ(principal, 8);

    Fill({});
    // An empty list returns 0 and leaves the vector empty.
    EXPECT_EQ(CollectItemData(data, list), 0);
    EXPECT_TRUE(data.empty());
}

TEST(TreeLookup, DepthFirstFromTheStartItemAndItsFollowingSiblings)
{
    QTreeWidget tree;
    const auto item = [](int data) {
        auto* i = new QTreeWidgetItem;
        i->setData(0, Qt::UserRole, data);
        return i;
    };
    // 1 (2 (3), 4), 5 (6)
    QTreeWidgetItem* one = item(1);
    QTreeWidgetItem* two = item(2);
    QTreeWidgetItem* three = item(3);
    QTreeWidgetItem* four = item(4);
    QTreeWidgetItem* five = item(5);
    QTreeWidgetItem* six = item(6);
    tree.addTopLevelItems({one, five});
    one->addChildren({two, four});
    two->addChild(three);
    five->addChild(six);

    // A null start searches the whole tree, beginning at the first top-level item.
    EXPECT_EQ(FindTreeItemByData(tree, nullptr, 3), three);
    EXPECT_EQ(FindTreeItemByData(tree, nullptr, 6), six);
    EXPECT_EQ(FindTreeItemByData(tree, one, 1), one);
    // From 2 the walk covers 2's subtree and its sibling 4, never its parent's sibling 5.
    EXPECT_EQ(FindTreeItemByData(tree, two, 4), four);
    // 5 is a sibling of 2's parent, so the search from 2 does not reach it.
    EXPECT_EQ(FindTreeItemByData(tree, two, 5), nullptr);
    // The parent of the start item is not searched either.
    EXPECT_EQ(FindTreeItemByData(tree, two, 1), nullptr);
    EXPECT_EQ(FindTreeItemByData(tree, nullptr, 42), nullptr);

    // The first in depth-first order wins over a shallower later one.
    five->setData(0, Qt::UserRole, 3);
    EXPECT_EQ(FindTreeItemByData(tree, nullptr, 3), three);
}

}  // namespace
