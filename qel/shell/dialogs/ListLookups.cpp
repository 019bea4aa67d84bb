/*
 * Searches and sums the rows of a report list by cell text and row data, and walks a tree for an
 * item by its user data. The row functions read the list only through its row count, cell text and
 * row data, and IsPrincipalRow is their shared test for the "PRINCIPAL" row. The tree walk steps
 * across siblings with NextSibling and recurses into children.
 */
#include "qel/shell/dialogs/ListLookups.h"

#include "qel/shell/controls/ReportListCtrl.h"
#include "qel/shell/dialogs/NumericText.h"

#include <QTreeWidget>

namespace {

constexpr char kPrincipal[] = "PRINCIPAL";

bool IsPrincipalRow(const CReportListCtrl& list, int row)
{
    // A list with one column has no column 1, so none of its rows is principal.
    return list.GetColumnCount() > 1 && list.GetCellText(row, 1) == kPrincipal;
}

QTreeWidgetItem* NextSibling(const QTreeWidget& tree, QTreeWidgetItem* item)
{
    if (QTreeWidgetItem* parent = item->parent())
        return parent->child(parent->indexOfChild(item) + 1);
    return tree.topLevelItem(tree.indexOfTopLevelItem(item) + 1);
}

}  // namespace

double ListColumnValue(const CReportListCtrl& list, int column, int row)
{
    const int rows = list.GetRowCount();
    // A bad column gives 0 even for row -1, before any row is summed.
    if (column < 0 || column >= list.GetColumnCount())
        return 0.0;
    if (row == -1) {
        double sum = 0.0;
        for (int r = 0; r < rows; ++r)
            sum += LeadingDecimalValue(list.GetCellText(r, column));
        return sum;
    }
    if (row < 0 || row >= rows)
        return 0.0;
    return LeadingDecimalValue(list.GetCellText(row, column));
}

int ListHasItemData(const CReportListCtrl& list, int value)
{
    return FindItemByData(list, value) >= 0 ? 1 : 0;
}

int FindItemByData(const CReportListCtrl& list, int value)
{
    const int rows = list.GetRowCount();
    for (int r = 0; r < rows; ++r)
        if (list.GetRowData(r) == value)
            return r;
    return -1;
}

int FindItemDataOrPrincipal(const CReportListCtrl& list, int value, int& principal)
{
    principal = 0;
    const int rows = list.GetRowCount();
    for (int r = 0; r < rows; ++r) {
        // The value is tested before the principal test, so a principal row that also holds the
        // value does not set principal.
        if (list.GetRowData(r) == value)
            return 1;
        if (IsPrincipalRow(list, r))
            principal = 1;
    }
    return 0;
}

int CollectItemData(std::vector<unsigned>& data, const CReportListCtrl& list)
{
    data.clear();
    const int rows = list.GetRowCount();
    for (int r = 0; r < rows; ++r)
        data.push_back(static_cast<unsigned>(list.GetRowData(r)));
    return rows;
}

int CollectItemDataAndPrincipal(std::vector<unsigned>& data, const CReportListCtrl& list,
                                int& principalId)
{
    principalId = -1;
    const int rows = CollectItemData(data, list);
    for (int r = 0; r < rows; ++r)
        if (IsPrincipalRow(list, r))
            principalId = list.GetRowData(r);
    return rows;
}

QTreeWidgetItem* FindTreeItemByData(const QTreeWidget& tree, QTreeWidgetItem* start, int value)
{
    // Siblings are walked in the loop and only children recurse, so the depth of the recursion
    // follows the tree's depth; a tree with no items gives null here and the loop does not run.
    for (QTreeWidgetItem* item = start ? start : tree.topLevelItem(0); item;
         item = NextSibling(tree, item)) {
        const QVariant data = item->data(0, Qt::UserRole);
        // An item without user data is passed over, but its children are still searched.
        if (data.isValid() && data.toInt() == value)
            return item;
        if (item->childCount() > 0)
            if (QTreeWidgetItem* found = FindTreeItemByData(tree, item->child(0), value))
                return found;
    }
    return nullptr;
}
