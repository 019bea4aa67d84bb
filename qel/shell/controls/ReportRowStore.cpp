/*
 * Keeps the report list's columns and rows, each row owned through a unique_ptr so that sorting
 * and inserting move only pointers. Every row carries an addedOrder taken from nextAddedOrder_,
 * which AddRow, AppendRow and DeleteAllRows keep up and GetFillIndex ranks against, so a fill
 * index survives any sort. SortByColumn reads one key per row according to the column's type and
 * hands key and pointer pairs to HoareSort. ColumnClicked derives the next order from the
 * remembered sort column and flag. DeleteAllRows parks its rows as spares that AppendRow reuses
 * until ReleaseSpareRows frees them.
 */
#include "qel/shell/controls/ReportRowStore.h"

#include "qel/shell/controls/HoareSort.h"
#include "qel/shell/controls/ReportCompare.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <tuple>

namespace {

// GetCellText returns a reference, so missing cells need an empty string that outlives every call.
const std::string kEmpty;

// Sorts the rows by a key read once per row; the keys travel with their rows through the
// same partition steps as a sort that compares the cells directly.
template <typename Key, typename KeyOf, typename Compare>
void SortByKey(std::vector<std::unique_ptr<ReportRow>>& rows, KeyOf keyOf, Compare compare,
               bool descending)
{
    // Ownership is released into raw pointers for the sort and handed back to rows_ afterwards;
    // null entries are dropped rather than sorted.
    std::vector<std::pair<Key, ReportRow*>> keyed;
    keyed.reserve(rows.size());
    for (auto& row : rows) {
        ReportRow* raw = row.release();
        if (raw != nullptr)
            keyed.emplace_back(keyOf(*raw), raw);
    }
    // Descending only flips the test; equal keys are before each other in neither direction.
    auto before = [&](const std::pair<Key, ReportRow*>& a, const std::pair<Key, ReportRow*>& b) {
        const int c = compare(a.first, b.first);
        return descending ? c > 0 : c < 0;
    };
    HoareSort(keyed, before);
    rows.clear();
    for (auto& entry : keyed)
        rows.emplace_back(entry.second);
}

// Uses only operator<, so tuples work too; floats that compare neither way, such as NaN, count as
// equal.
template <typename T>
int Sign(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

using DateKey = std::tuple<bool, std::int64_t, std::int64_t, std::int64_t>;

// Reads the "dd.MM.yyyy" layout: "05.03.2021" gives {true, 2021, 3, 5}, so keys order by year,
// then month, then day. A part lying past the text's end reads as 0, so "05.03" gives {true, 0, 3,
// 5}.
DateKey DateKeyOf(std::string_view text)
{
    auto part = [&](std::size_t pos, std::size_t count) -> std::int64_t {
        return pos < text.size() ? LeadingInteger(text.substr(pos, count)) : 0;
    };
    // False sorts below true, so empty dates come before every filled one.
    if (text.empty())
        return {false, 0, 0, 0};
    return {true, part(6, 4), part(3, 2), part(0, 2)};
}

} // namespace

void ReportRowStore::AppendColumn(std::string title)
{
    InsertColumn(GetColumnCount(), std::move(title), 100, kAlignLeft, kColumnText);
}

int ReportRowStore::InsertColumn(int index, std::string title, unsigned width, unsigned alignment,
                                 unsigned type)
{
    // Example: with 3 columns, an index of 7 becomes 3 and an index of -2 becomes 0.
    index = std::clamp(index, 0, GetColumnCount());
    columns_.insert(columns_.begin() + index, ReportColumn{std::move(title), type, alignment, width});
    for (auto& row : rows_) {
        if (static_cast<int>(row->cells.size()) >= index)
            row->cells.insert(row->cells.begin() + index, std::string());
        // Each row ends up with at least as many cells as there are columns, even a row that was
        // too short to take the inserted cell.
        row->cells.resize(std::max(row->cells.size(), columns_.size()));
    }
    return index;
}

void ReportRowStore::SetColumnWidth(int column, unsigned width)
{
    if (ValidColumn(column))
        columns_[static_cast<std::size_t>(column)].width = width;
}

void ReportRowStore::SetColumnFormat(int column, unsigned alignment)
{
    if (ValidColumn(column))
        columns_[static_cast<std::size_t>(column)].alignment = alignment;
}

void ReportRowStore::SetColumnType(int column, unsigned type)
{
    if (ValidColumn(column))
        columns_[static_cast<std::size_t>(column)].type = type;
}

const ReportColumn* ReportRowStore::Column(int column) const
{
    return ValidColumn(column) ? &columns_[static_cast<std::size_t>(column)] : nullptr;
}

std::string ReportRowStore::GetColumnTitle(int column) const
{
    return ValidColumn(column) ? columns_[static_cast<std::size_t>(column)].title : std::string();
}

int ReportRowStore::AddRow(std::string firstText, int insertAt)
{
    auto row = std::make_unique<ReportRow>();
    // A store without columns still gets one cell, so cells[0] below always exists.
    row->cells.resize(std::max<std::size_t>(columns_.size(), 1));
    row->cells[0] = std::move(firstText);
    if (insertAt < 0 || insertAt >= GetRowCount()) {
        row->addedOrder = nextAddedOrder_++;
        rows_.push_back(std::move(row));
        return GetRowCount() - 1;
    }
    // The new row takes the place in the added order of the row it goes before.
    const std::uint64_t order = rows_[static_cast<std::size_t>(insertAt)]->addedOrder;
    for (auto& other : rows_)
        if (other->addedOrder >= order)
            ++other->addedOrder;
    ++nextAddedOrder_;
    row->addedOrder = order;
    rows_.insert(rows_.begin() + insertAt, std::move(row));
    return insertAt;
}

int ReportRowStore::AppendRow(std::span<std::string> cells)
{
    std::unique_ptr<ReportRow> row;
    if (spareRows_.empty()) {
        row = std::make_unique<ReportRow>();
    } else {
        row = std::move(spareRows_.back());
        spareRows_.pop_back();
        *row = ReportRow{std::move(row->cells)};
    }
    const std::size_t count = std::max<std::size_t>(columns_.size(), 1);
    row->cells.resize(count);
    const std::size_t given = std::min(count, cells.size());
    for (std::size_t c = 0; c < given; ++c)
        row->cells[c] = std::move(cells[c]);
    // A reused row's cells past those given would still hold the texts of a deleted row.
    for (std::size_t c = given; c < count; ++c)
        row->cells[c].clear();
    row->addedOrder = nextAddedOrder_++;
    rows_.push_back(std::move(row));
    return GetRowCount() - 1;
}

void ReportRowStore::SetCellText(int row, int column, std::string text)
{
    if (!ValidRow(row) || column < 0)
        return;
    auto& cells = rows_[static_cast<std::size_t>(row)]->cells;
    // A short row grows to the column count, but only when the column exists.
    if (static_cast<std::size_t>(column) >= cells.size()) {
        if (!ValidColumn(column))
            return;
        cells.resize(columns_.size());
    }
    cells[static_cast<std::size_t>(column)] = std::move(text);
}

const std::string& ReportRowStore::GetCellText(int row, int column) const
{
    if (!ValidRow(row) || column < 0)
        return kEmpty;
    const auto& cells = rows_[static_cast<std::size_t>(row)]->cells;
    return static_cast<std::size_t>(column) < cells.size() ? cells[static_cast<std::size_t>(column)] : kEmpty;
}

void ReportRowStore::SetRowData(int row, int data)
{
    if (ValidRow(row))
        rows_[static_cast<std::size_t>(row)]->data = data;
}

int ReportRowStore::GetRowData(int row) const
{
    return ValidRow(row) ? rows_[static_cast<std::size_t>(row)]->data : 0;
}

void ReportRowStore::SetRowColors(int row, ColorRef textColor, ColorRef backColor)
{
    if (!ValidRow(row))
        return;
    rows_[static_cast<std::size_t>(row)]->textColor = textColor;
    rows_[static_cast<std::size_t>(row)]->backColor = backColor;
}

const ReportRow* ReportRowStore::Row(int row) const
{
    return ValidRow(row) ? rows_[static_cast<std::size_t>(row)].get() : nullptr;
}

void ReportRowStore::DeleteRows(int first, int count)
{
    first = std::max(first, 0);
    if (first >= GetRowCount() || count <= 0)
        return;
    // Example: with 5 rows, first 3 and count 10 erase rows 3 and 4.
    const int last = std::min(GetRowCount(), first + count);
    rows_.erase(rows_.begin() + first, rows_.begin() + last);
}

void ReportRowStore::DeleteAllRows()
{
    // When no spares wait, swapping hands the whole buffer over without moving pointers one by
    // one.
    if (spareRows_.empty())
        spareRows_.swap(rows_);
    else
        spareRows_.insert(spareRows_.end(), std::make_move_iterator(rows_.begin()),
                          std::make_move_iterator(rows_.end()));
    rows_.clear();
    // Restarting at 0 makes the next fill's rows count their fill index from 0 again.
    nextAddedOrder_ = 0;
}

void ReportRowStore::ReleaseSpareRows()
{
    // The list of pointers keeps its room: the next DeleteAllRows hands it to the rows, which
    // then grow into memory already in use rather than into fresh pages.
    spareRows_.clear();
}

int ReportRowStore::FindRowByData(int data) const
{
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i]->data == data)
            return static_cast<int>(i);
    }
    return -1;
}

int ReportRowStore::GetFillIndex(int row) const
{
    if (!ValidRow(row))
        return -1;
    const std::uint64_t order = rows_[static_cast<std::size_t>(row)]->addedOrder;
    // The rank among the remaining rows, so gaps left by DeleteRows do not matter. Example: orders
    // 0, 2, 3 give the row with order 3 the fill index 2.
    return static_cast<int>(std::count_if(rows_.begin(), rows_.end(),
                                          [order](const auto& other) { return other->addedOrder < order; }));
}

void ReportRowStore::SortByColumn(int column, int orderFlag)
{
    // These are stored even when nothing gets sorted, so that the next ColumnClicked toggles from
    // them.
    sortColumn_ = column;
    sortOrder_ = orderFlag;
    if (rows_.size() < 2 || column < 0)
        return;
    const std::size_t col = static_cast<std::size_t>(column);
    auto cell = [col](const ReportRow& row) -> std::string_view {
        return col < row.cells.size() ? std::string_view(row.cells[col]) : std::string_view();
    };
    // A column index past the columns still sorts, as text, on whatever cells the rows hold.
    const unsigned type = ValidColumn(column) ? columns_[col].type : kColumnText;
    switch (type) {
    case kColumnInteger:
        SortByKey<std::int64_t>(rows_, [&](const ReportRow& r) { return LeadingInteger(cell(r)); },
                                Sign<std::int64_t>, orderFlag != 0);
        break;
    case kColumnNumber:
        // Plain numbers are keyed as float and comma numbers as double.
        SortByKey<float>(rows_, [&](const ReportRow& r) { return LeadingNumber(cell(r)); }, Sign<float>,
                         orderFlag != 0);
        break;
    case kColumnCommaNumber:
        SortByKey<double>(rows_, [&](const ReportRow& r) { return LeadingCommaNumber(cell(r)); },
                          Sign<double>, orderFlag != 0);
        break;
    case kColumnDate:
        // Dates run the other way: the first click shows the oldest first.
        SortByKey<DateKey>(rows_, [&](const ReportRow& r) { return DateKeyOf(cell(r)); }, Sign<DateKey>,
                           orderFlag == 0);
        break;
    default:
        // Text compares without regard to case, on views into the cells, so no text is copied.
        SortByKey<std::string_view>(rows_, cell, CompareTextNoCase, orderFlag != 0);
        break;
    }
}

void ReportRowStore::ColumnClicked(int column)
{
    // Example: after sorting column 2 with flag 1, clicking column 2 sorts with flag 0, and
    // clicking column 3 sorts with flag 1.
    SortByColumn(column, column == sortColumn_ ? (sortOrder_ == 0 ? 1 : 0) : 1);
}

std::string ReportRowStore::BuildCopyText(std::vector<int> selectedRows) const
{
    // Sorting, removing duplicates and dropping invalid indexes puts each selected row out once,
    // in index order.
    std::sort(selectedRows.begin(), selectedRows.end());
    selectedRows.erase(std::unique(selectedRows.begin(), selectedRows.end()), selectedRows.end());
    selectedRows.erase(std::remove_if(selectedRows.begin(), selectedRows.end(),
                                      [this](int row) { return !ValidRow(row); }),
                       selectedRows.end());
    std::string text;
    if (selectedRows.empty())
        return text;
    for (const auto& column : columns_)
        text += column.title + "\t";
    text += "\r\n";
    for (int row : selectedRows) {
        // A row puts out every cell it holds, each followed by a tab.
        for (const auto& cell : rows_[static_cast<std::size_t>(row)]->cells)
            text += cell + "\t";
        text += "\r\n";
    }
    return text;
}
