#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Column types of a report list; the values are those the list control sorts by.
// CommaNumber: numbers written with a decimal comma and points between thousands.
enum class ListColumnType : int { Text = 1, Integer = 2, Date = 3, Number = 4, CommaNumber = 5 };

// What the data layer writes into a report list: rows of text cells, each row with a data word
// (the record id, -1 for rows that stand for no record) and its colours. The window layer's
// report-list control implements it; tests implement it in memory. The data layer never reads
// cells back.
class ListSink {
public:
    virtual ~ListSink() = default;

    // Removes every row.
    virtual void DeleteAllRows() = 0;
    // Appends a row whose first cell is the text (others empty, black on white, data 0) and
    // returns its index.
    virtual int AddRow(const std::string& firstCell) = 0;
    // Appends a row with these cells (those past the last column dropped, missing ones empty;
    // black on white, data 0) and returns its index. The texts are moved out of the cells, not
    // copied, so that a caller can fill the same cells again for its next row.
    virtual int AppendRow(std::span<std::string> cells) = 0;
    virtual void SetCellText(int row, int column, const std::string& text) = 0;
    virtual void SetRowData(int row, int data) = 0;
    // Colours are 0x00BBGGRR.
    virtual void SetRowColors(int row, std::uint32_t textColor, std::uint32_t backColor) = 0;
    virtual void SetColumnType(int column, ListColumnType type) = 0;
    // Index of the first row whose data equals the value, -1 when none.
    [[nodiscard]] virtual int FindRowByData(int data) const = 0;
    // Repaints one row after its cells were rewritten in place.
    virtual void RedrawRow(int row) = 0;
    // Publishes the row count; called after every fill, also after a failed one.
    virtual void FinishFill() = 0;
};
