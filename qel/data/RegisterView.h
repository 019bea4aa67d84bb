#pragma once

#include <span>
#include <string>
#include <vector>

// How one cell of a register row is made from the view's columns.
enum class CellKind {
    Text,                // the column's text
    Date,                // the column's date as day/month/year, empty for NULL
    FiscalNumber,        // the column's text without a trailing ".000"
    AttributeAndNumber,  // column (the attribute) directly followed by the trimmed fiscal number
    NumberRange,         // column (NUMAR), then " - " and second (NUMAR_LA) when that is not 0
    Number,              // the column's number with a decimal comma and points between thousands,
                         // as the reports write it; sorted by its value
};

struct RegisterCell {
    CellKind kind = CellKind::Text;
    std::string column;
    std::string second;  // the second column of a two-column cell
};

// A register list: the template id of its window, the view query with "%s" for the condition,
// and its cells in column order.
struct RegisterView {
    int templateId = 0;
    std::string sql;
    std::vector<RegisterCell> cells;
    int dateColumn = -1;      // the cell sorted as a date, -1 when none
    bool personList = false;  // the agent's own person is coloured
};

// The sixteen register lists.
[[nodiscard]] std::span<const RegisterView> RegisterViews();
// The register of a template id; nullptr for an id that is not one of them.
[[nodiscard]] const RegisterView* FindRegisterView(int templateId);
