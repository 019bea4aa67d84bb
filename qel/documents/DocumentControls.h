#pragma once

#include <span>
#include <string>
#include <vector>

class CMultiColumnCombo;
class CRangedNumericEdit;
class CReportListCtrl;
class CStatusColorDateCtrl;
class QButtonGroup;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Small builders shared by the stock-document editors.
namespace documents {

// A push button with its control id that is never the default button: Enter in a field moves
// to the next control, Enter on the button presses it.
[[nodiscard]] QPushButton* MakeButton(int ctrlId, const char* text, QWidget* parent);
// A label (control id -1).
[[nodiscard]] QLabel* MakeLabel(const char* text, QWidget* parent);
// A reference combo with one column 300 pixels wide, in the required colours when asked.
[[nodiscard]] CMultiColumnCombo* MakeCombo(int ctrlId, QWidget* parent, bool coloured = false);
// A date picker, in the required colours when asked, optionally able to hold no date.
[[nodiscard]] CStatusColorDateCtrl* MakeDate(int ctrlId, QWidget* parent, bool coloured,
                                             bool showNone = false);

// "An" (1106, 1 to 3000) and "Luna" (1109, 1 to 12) on the first row of a form; returns the
// year edit and sets `month`.
[[nodiscard]] CRangedNumericEdit* AddYearMonth(QGridLayout& form, QWidget* parent,
                                               CRangedNumericEdit*& month);

// A lines list of the editors: the columns, several rows selectable, grid lines, movable
// header sections; rows stay in fill order, since "Sterge" removes by position. The column
// `stretch` (the assortment by default) takes the room the list has beyond the given widths.
void SetupLinesList(CReportListCtrl& list, const std::vector<std::string>& titles,
                    const std::vector<unsigned>& widths, int stretch = 1);

// Widens every column that is narrower than its title or one of its texts, so that none is cut;
// wider columns keep their width.
void WidenColumnsToContents(CReportListCtrl& list);

// The number at the start of an edit's text (0 when there is none).
[[nodiscard]] double EditValue(const QLineEdit& edit);

// Appends a row of cells with its data.
void AddListRow(CReportListCtrl& list, std::span<const std::string> cells, int data);

// Checks the button of the group with that index (none when no button has it).
void CheckIndex(QButtonGroup& group, int index);

// The year and month of today's date.
[[nodiscard]] int CurrentYear();
[[nodiscard]] int CurrentMonth();

}  // namespace documents
