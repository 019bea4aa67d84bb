/*
 * Writes register query rows into a list or refreshes one row in place. Begin sets the column
 * types and, for a full load, empties the list and counter. Add turns each row into cell texts
 * through FillCells, then appends the row or rewrites the selected one. End writes the row count.
 * FillCells is static, so the same formatting serves callers that have no list, and cells_ keeps
 * its strings from row to row.
 */
#include "qel/data/RegisterListWriter.h"

#include "common/text/DecimalText.h"
#include "common/text/NumberFormat.h"

#include <optional>
#include <string_view>
#include <utility>

namespace {

std::string WithoutThousandths(std::string text)
{
    // Only an exact trailing ".000" is removed: "12345.000" becomes "12345", while "12345.500"
    // stays, and so does "000", which is shorter than the suffix.
    constexpr std::string_view suffix = ".000";
    if (text.size() >= suffix.size() && std::string_view(text).substr(text.size() - suffix.size()) == suffix)
        text.erase(text.size() - suffix.size());
    return text;
}

std::string Trimmed(const std::string& text)
{
    const char* blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    // The length runs from the first to the last non-blank character inclusive; an all-blank text
    // has already returned empty, so find_last_not_of cannot give npos here.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// NUMAR_LA counts as a range end only when its text reads as a number other than 0.
bool IsNonZeroNumber(const std::string& text)
{
    return LeadingDecimal(text) != 0.0;
}

}  // namespace

RegisterListWriter::RegisterListWriter(const RegisterView& view, ListSink& list, TextSink* counter,
                                       int selectId, int agentPersonId)
    : view_(view), list_(list), counter_(counter), selectId_(selectId), agentPersonId_(agentPersonId)
{
}

std::vector<std::string> RegisterListWriter::Cells(const RegisterView& view, const RowReader& row)
{
    std::vector<std::string> cells;
    FillCells(view, row, cells);
    return cells;
}

void RegisterListWriter::FillCells(const RegisterView& view, const RowReader& row, std::vector<std::string>& cells)
{
    // Resizing instead of clearing keeps the existing strings, whose buffers the assignments below
    // overwrite.
    cells.resize(view.cells.size());
    for (std::size_t i = 0; i < view.cells.size(); ++i) {
        const RegisterCell& cell = view.cells[i];
        std::string& out = cells[i];
        switch (cell.kind) {
        case CellKind::Text:
            out = row.GetString(cell.column);
            break;
        case CellKind::Date:
            out = row.GetDateTime(cell.column).Format("%d/%m/%Y");
            break;
        case CellKind::FiscalNumber:
            out = WithoutThousandths(row.GetString(cell.column));
            break;
        case CellKind::AttributeAndNumber:
            // For example "RO" and " 12345.000" give "RO12345": the suffix is cut first, then the
            // blanks.
            out = row.GetString(cell.column) + Trimmed(WithoutThousandths(row.GetString(cell.second)));
            break;
        case CellKind::Number:
            // The recordset writes "1234.500"; the list shows it as the reports do. A text that
            // is no plain number (NULL reads empty) is shown as it is.
            out = row.GetString(cell.column);
            if (std::optional<std::string> shown = WithDecimalComma(out))
                out = std::move(*shown);
            break;
        case CellKind::NumberRange: {
            out = row.GetString(cell.column);
            const std::string last = row.GetString(cell.second);
            // NUMAR "100" with NUMAR_LA "105" shows "100 - 105"; with NUMAR_LA "0" it shows only
            // "100".
            if (IsNonZeroNumber(last))
                out += " - " + last;
            break;
        }
        }
    }
}

void RegisterListWriter::Begin()
{
    // Column types are set on every call, for a one-row refresh too, before the early return
    // below.
    if (view_.dateColumn >= 0)
        list_.SetColumnType(view_.dateColumn, ListColumnType::Date);
    for (std::size_t c = 0; c < view_.cells.size(); ++c)
        if (view_.cells[c].kind == CellKind::Number)
            list_.SetColumnType(static_cast<int>(c), ListColumnType::CommaNumber);
    if (selectId_ != -1)
        return;
    if (counter_ != nullptr)
        counter_->SetText("0");
    list_.DeleteAllRows();
}

void RegisterListWriter::Add(const RowReader& row)
{
    const int id = row.GetInt("ID");
    FillCells(view_, row, cells_);
    std::vector<std::string>& cells = cells_;
    if (selectId_ == -1) {
        // A full load moves the row's cells into the list.
        const int index = list_.AppendRow(cells);
        if (view_.personList && id == agentPersonId_)
            list_.SetRowColors(index, 0, kAgentBackColor);
        list_.SetRowData(index, id);
        // rows_ becomes the last returned index plus one; with indexes 0, 1 and 2, End shows 3.
        rows_ = index + 1;
        return;
    }
    // The row is found by the record id that the full load stored as its row data, not by
    // position.
    const int index = list_.FindRowByData(selectId_);
    if (index < 0)  // the row left the list since it was loaded: nothing to rewrite
        return;
    list_.SetCellText(index, 0, cells.empty() ? std::string() : cells.front());
    for (std::size_t c = 1; c < cells.size(); ++c)
        list_.SetCellText(index, static_cast<int>(c), cells[c]);
    if (view_.personList && id == agentPersonId_)
        list_.SetRowColors(index, 0, kAgentBackColor);
    // All cells are changed first and the row is then redrawn once.
    list_.RedrawRow(index);
}

void RegisterListWriter::End()
{
    // The counter is written once, not per row: a label repaints on every change.
    if (selectId_ == -1 && counter_ != nullptr && rows_ > 0)
        counter_->SetText(std::to_string(rows_));
}
