/*
 * Builds the widgets the stock-document editors share, plus small helpers for their forms and
 * lines lists. Each builder creates its widget under the given parent, tags it with its control id
 * through SetCtrlId and returns it, and the caller places it in a layout. A lines list is set up
 * once with SetupLinesList, filled row by row with AddListRow, then passed to
 * WidenColumnsToContents so that no text is cut. The helpers share no state, and the date helpers
 * read the clock afresh on each call.
 */
#include "qel/documents/DocumentControls.h"

#include "common/base/DateTime.h"
#include "qel/shell/controls/ColorRef.h"
#include "qel/shell/controls/MultiColumnCombo.h"
#include "qel/shell/controls/RangedNumericEdit.h"
#include "qel/shell/controls/ReportListCtrl.h"
#include "qel/shell/controls/StatusColorDateCtrl.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/dialogs/NumericText.h"
#include "qel/shell/registers/ReferenceCombo.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace documents {

QPushButton* MakeButton(int ctrlId, const char* text, QWidget* parent)
{
    auto* button = SetCtrlId(new QPushButton(QString::fromUtf8(text), parent), ctrlId);
    // Qt makes dialog push buttons auto-default, so whichever one holds the focus becomes the
    // default button; switching that off keeps Enter in a field from pressing a button the clerk
    // merely tabbed past.
    button->setAutoDefault(false);
    return button;
}

QLabel* MakeLabel(const char* text, QWidget* parent)
{
    return SetCtrlId(new QLabel(QString::fromUtf8(text), parent), -1);
}

CMultiColumnCombo* MakeCombo(int ctrlId, QWidget* parent, bool coloured)
{
    auto* combo = SetCtrlId(new CMultiColumnCombo(parent), ctrlId);
    // The single width, 300, gives the combo its one visible column; the colour choice is passed
    // on unchanged.
    SetupReferenceCombo(*combo, {300}, coloured);
    return combo;
}

CStatusColorDateCtrl* MakeDate(int ctrlId, QWidget* parent, bool coloured, bool showNone)
{
    auto* date = SetCtrlId(new CStatusColorDateCtrl(parent), ctrlId);
    // The first colour marks the field while it is still empty, the second once it holds a date.
    if (coloured)
        date->SetColors(kRequiredEmptyColor, kRequiredFilledColor);
    if (showNone)
        date->SetShowNone(true);
    return date;
}

CRangedNumericEdit* AddYearMonth(QGridLayout& form, QWidget* parent, CRangedNumericEdit*& month)
{
    auto* year = SetCtrlId(new CRangedNumericEdit(parent), 1106);
    year->SetRange(1, 3000);
    year->setMaximumWidth(80);
    month = SetCtrlId(new CRangedNumericEdit(parent), 1109);
    month->SetRange(1, 12);
    month->setMaximumWidth(60);
    form.addWidget(MakeLabel("An", parent), 0, 0);
    form.addWidget(year, 0, 1);
    form.addWidget(MakeLabel("Luna", parent), 0, 2);
    form.addWidget(month, 0, 3);
    // The stretch on the empty fifth column takes the spare width, so both edits stay packed at
    // the left at their capped widths.
    form.setColumnStretch(4, 1);
    return year;
}

void SetupLinesList(CReportListCtrl& list, const std::vector<std::string>& titles,
                    const std::vector<unsigned>& widths, int stretch)
{
    list.SetColumns(titles);
    list.SetColumnWidths(widths);
    list.SetSingleSelection(false);
    list.SetGridLines(true);
    list.SetSortableHeader(false);
    list.horizontalHeader()->setSectionsMovable(true);
    // The stretching column takes the room the dialog has beyond the given widths, so that the
    // long names show whole.
    if (stretch >= 0 && stretch < list.GetColumnCount())
        list.horizontalHeader()->setSectionResizeMode(stretch, QHeaderView::Stretch);
}

void WidenColumnsToContents(CReportListCtrl& list)
{
    // Room for the cell's margins and the header's sort indicator.
    constexpr int kPadding = 14;
    const QFontMetrics cells = list.fontMetrics();
    const QFontMetrics header = list.horizontalHeader()->fontMetrics();
    for (int c = 0; c < list.GetColumnCount(); ++c) {
        // Each column starts from its title's width and grows to its widest cell. For example, a
        // 60-pixel title and a 90-pixel longest cell give 90 + 14 = 104, applied only if the
        // column is now narrower than 104.
        int width = header.horizontalAdvance(QString::fromStdString(list.GetColumnTitle(c)));
        for (int r = 0; r < list.GetRowCount(); ++r)
            width = std::max(width, cells.horizontalAdvance(QString::fromStdString(list.GetCellText(r, c))));
        if (width + kPadding > list.columnWidth(c))
            list.setColumnWidth(c, width + kPadding);
    }
}

double EditValue(const QLineEdit& edit)
{
    return LeadingDecimalValue(edit.text().toStdString());
}

void AddListRow(CReportListCtrl& list, std::span<const std::string> cells, int data)
{
    // With no first cell there is nothing to pass to AddRow, so an empty span adds no row at all.
    if (cells.empty())
        return;
    const int row = list.AddRow(cells[0]);
    for (std::size_t column = 1; column < cells.size(); ++column)
        list.SetCellText(row, static_cast<int>(column), cells[column]);
    list.SetRowData(row, data);
}

void CheckIndex(QButtonGroup& group, int index)
{
    // An exclusive group refuses to uncheck its checked button. Exclusivity is lifted first so
    // that an index no button has can clear every check.
    group.setExclusive(false);
    for (QAbstractButton* button : group.buttons())
        button->setChecked(group.id(button) == index);
    // Restored afterwards, so that clicks again keep exactly one choice.
    group.setExclusive(true);
}

int CurrentYear()
{
    return DateTime::Now().year();
}

int CurrentMonth()
{
    return DateTime::Now().month();
}

}  // namespace documents
