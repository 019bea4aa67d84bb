#pragma once

#include "qel/data/ComboSink.h"
#include "qel/data/ListSink.h"
#include "qel/data/TextSink.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tarvo::test {

struct MemoryRow {
    std::vector<std::string> cells;
    int data = 0;
    // Colors keep these defaults until SetRowColors is called, so a test can tell a colored row
    // from an untouched one.
    std::uint32_t textColor = 0;
    std::uint32_t backColor = 0xFFFFFF;
    int redraws = 0;
};

// A report list in memory: what the data layer wrote, and how often it finished a fill.
class MemoryList : public ListSink {
public:
    void DeleteAllRows() override { rows.clear(); }
    // The index returned is the row's position in rows, and later Set calls address the row by it.
    // rows.at throws on an index that was never returned.
    int AddRow(const std::string& firstCell) override
    {
        rows.push_back({{firstCell}});
        return static_cast<int>(rows.size()) - 1;
    }
    // The strings are moved out of the caller's span, so the caller's strings are left moved-from.
    int AppendRow(std::span<std::string> cells) override
    {
        rows.push_back({{std::make_move_iterator(cells.begin()), std::make_move_iterator(cells.end())}});
        return static_cast<int>(rows.size()) - 1;
    }
    void SetCellText(int row, int column, const std::string& text) override
    {
        auto& cells = rows.at(static_cast<std::size_t>(row)).cells;
        // Setting a column past the end grows the row. For example, column 3 on a one-cell row
        // gives four cells, with cells 1 and 2 empty.
        if (cells.size() <= static_cast<std::size_t>(column))
            cells.resize(static_cast<std::size_t>(column) + 1);
        cells[static_cast<std::size_t>(column)] = text;
    }
    void SetRowData(int row, int data) override { rows.at(static_cast<std::size_t>(row)).data = data; }
    void SetRowColors(int row, std::uint32_t text, std::uint32_t back) override
    {
        rows.at(static_cast<std::size_t>(row)).textColor = text;
        rows.at(static_cast<std::size_t>(row)).backColor = back;
    }
    void SetColumnType(int column, ListColumnType type) override { columnTypes[column] = type; }
    // Linear search that returns the first row with that data, or -1 if none has it. A row never
    // given data holds 0, so it matches a search for 0.
    int FindRowByData(int data) const override
    {
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].data == data)
                return static_cast<int>(i);
        return -1;
    }
    void RedrawRow(int row) override { ++rows.at(static_cast<std::size_t>(row)).redraws; }
    void FinishFill() override { ++finished; }

    // Rows too short for the column give an empty string, so the result has one entry per row.
    std::vector<std::string> Column(std::size_t column) const
    {
        std::vector<std::string> values;
        for (const MemoryRow& r : rows)
            values.push_back(column < r.cells.size() ? r.cells[column] : std::string());
        return values;
    }

    std::vector<MemoryRow> rows;
    std::map<int, ListColumnType> columnTypes;
    int finished = 0;
};

struct MemoryComboItem {
    int id = 0;
    std::vector<std::string> texts;
};

class MemoryCombo : public ComboSink {
public:
    void ResetContent() override
    {
        items.clear();
        ++resets;
    }
    void AddItem(int id, const std::vector<std::string>& texts) override { items.push_back({id, texts}); }

    std::vector<int> Ids() const
    {
        std::vector<int> ids;
        for (const auto& i : items)
            ids.push_back(i.id);
        return ids;
    }
    std::vector<std::string> Texts(std::size_t column = 0) const
    {
        std::vector<std::string> texts;
        for (const auto& i : items)
            texts.push_back(column < i.texts.size() ? i.texts[column] : std::string());
        return texts;
    }

    std::vector<MemoryComboItem> items;
    int resets = 0;
};

class MemoryText : public TextSink {
public:
    // Each call counts as a change, even when the value is the same as before.
    void SetText(const std::string& value) override
    {
        text = value;
        ++changes;
    }
    std::string text;
    int changes = 0;
};

}  // namespace tarvo::test
