#pragma once

#include "qel/shell/controls/ReportRow.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The rows and columns behind the report list, with its typed sort and its copy text.
// Rows are held by pointer so that a sort only moves pointers. Indexes out of range are
// ignored by setters and give empty values from getters.
class ReportRowStore {
public:
    // Columns.
    void AppendColumn(std::string title);
    // Clamps index to the column count; inserts an empty cell at that index into every row.
    // Returns the index used.
    int InsertColumn(int index, std::string title, unsigned width, unsigned alignment, unsigned type);
    void SetColumnWidth(int column, unsigned width);
    void SetColumnFormat(int column, unsigned alignment);
    void SetColumnType(int column, unsigned type);
    [[nodiscard]] int GetColumnCount() const { return static_cast<int>(columns_.size()); }
    [[nodiscard]] const ReportColumn* Column(int column) const;
    [[nodiscard]] std::string GetColumnTitle(int column) const;

    // Rows.
    // insertAt -1 (or beyond the end) appends; otherwise the row goes before insertAt.
    int AddRow(std::string firstText, int insertAt = -1);
    // Appends a row holding these cells' texts (moved out of them), cut or padded to the
    // columns.
    int AppendRow(std::span<std::string> cells);
    void SetCellText(int row, int column, std::string text);
    [[nodiscard]] const std::string& GetCellText(int row, int column) const;
    void SetRowData(int row, int data);
    [[nodiscard]] int GetRowData(int row) const;
    void SetRowColors(int row, ColorRef textColor, ColorRef backColor);
    [[nodiscard]] const ReportRow* Row(int row) const;
    [[nodiscard]] int GetRowCount() const { return static_cast<int>(rows_.size()); }
    void DeleteRows(int first, int count);
    // The rows removed are kept as spares that the next appended rows reuse, so that a list
    // emptied and filled again neither frees nor allocates a row per row.
    void DeleteAllRows();
    // Frees the spare rows no append has reused (at the end of a fill).
    void ReleaseSpareRows();
    // The first row whose data equals data, or -1.
    [[nodiscard]] int FindRowByData(int data) const;
    // The row's index in the order the rows were added, which no sort changes: the index of
    // its record in an owner that adds one row per record of its array, in order, and removes
    // a row with its record. A row inserted before another takes that row's place in the
    // order. -1 for an index that does not exist.
    [[nodiscard]] int GetFillIndex(int row) const;

    // Sorting. Order flag 1 puts text, integers and numbers largest first and dates oldest
    // first (empty dates first); order flag 0 the other way round. Not stable.
    void SortByColumn(int column, int orderFlag);
    // A header click: the same column inverts the order flag, another one starts at 1.
    void ColumnClicked(int column);
    [[nodiscard]] int GetSortColumn() const { return sortColumn_; }
    [[nodiscard]] int GetSortOrder() const { return sortOrder_; }

    // Titles, then the given rows in index order; every cell followed by a tab, every line
    // by CR LF. Empty when no row is given.
    [[nodiscard]] std::string BuildCopyText(std::vector<int> selectedRows) const;

private:
    [[nodiscard]] bool ValidRow(int row) const { return row >= 0 && row < GetRowCount(); }
    [[nodiscard]] bool ValidColumn(int column) const { return column >= 0 && column < GetColumnCount(); }

    std::vector<std::unique_ptr<ReportRow>> rows_;
    std::vector<std::unique_ptr<ReportRow>> spareRows_;
    std::vector<ReportColumn> columns_;
    int sortColumn_ = -1;
    int sortOrder_ = 1;
    std::uint64_t nextAddedOrder_ = 0;
};
