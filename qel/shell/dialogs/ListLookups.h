#pragma once

#include <vector>

class CReportListCtrl;
class QTreeWidget;
class QTreeWidgetItem;

// Lookups over the rows of a report list by their data word (as a rule the record id), and over
// the "PRINCIPAL" row of an activity list, whose column 1 reads exactly "PRINCIPAL".

// The decimal value of a cell (its leading number, 0 for none); for row -1 the sum of the column
// over every row; 0 for a row past the end.
[[nodiscard]] double ListColumnValue(const CReportListCtrl& list, int column, int row);

// 1 when a row holds that data, else 0.
[[nodiscard]] int ListHasItemData(const CReportListCtrl& list, int value);

// Index of the first row holding that data, -1 when none does.
[[nodiscard]] int FindItemByData(const CReportListCtrl& list, int value);

// Walks the rows in order: a row holding the value ends the walk with 1; a row before it whose
// column 1 reads "PRINCIPAL" sets `principal` to 1. 0 when no row holds the value. `principal`
// starts at 0.
[[nodiscard]] int FindItemDataOrPrincipal(const CReportListCtrl& list, int value, int& principal);

// Empties `data` and appends the data of every row in order; returns the row count.
int CollectItemData(std::vector<unsigned>& data, const CReportListCtrl& list);

// As CollectItemData; `principalId` is the data of the last "PRINCIPAL" row, -1 when none.
int CollectItemDataAndPrincipal(std::vector<unsigned>& data, const CReportListCtrl& list,
                                int& principalId);

// Depth first from `start` (the tree's first top-level item when null): the item itself, then
// its first child's subtree, then its next sibling's. The first item whose data (column 0,
// Qt::UserRole) equals the value, nullptr when none.
[[nodiscard]] QTreeWidgetItem* FindTreeItemByData(const QTreeWidget& tree, QTreeWidgetItem* start,
                                                  int value);
