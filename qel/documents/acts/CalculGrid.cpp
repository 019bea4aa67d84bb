/*
 * Table widget behind the calculation pages. Setup builds every cell item, and the other methods
 * silently ignore cells outside the grid. The m_updating flag separates code writes from user
 * edits: writes made through this class emit no EndEdit, while user edits, Cut and Paste emit
 * EndEdit once per changed cell. Each cell keeps its last accepted text under its own data role,
 * so a refused edit can be undone. The clipboard holds rows separated by newlines and cells
 * separated by tabs.
 */
#include "qel/documents/acts/CalculGrid.h"

#include "qel/shell/controls/QtColor.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStringList>
#include <QStyle>

namespace {

// Background of every cell past the fixed rows and columns.
constexpr ColorRef kNormalCellColor = 0xE0FFFF;
// Where a cell keeps its last accepted text.
constexpr int kKeptTextRole = Qt::UserRole + 1;

}  // namespace

CCalculGrid::CCalculGrid(QWidget* parent)
    : QTableWidget(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Every row and column takes the size of its contents, so that empty rows are as high as
    // filled ones; a column is never narrower than a number of four digits and two decimals.
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The minimum width is the text width of "0000.00", plus the focus frame margin on both sides,
    // plus 8 pixels.
    horizontalHeader()->setMinimumSectionSize(fontMetrics().horizontalAdvance(QStringLiteral("0000.00")) +
                                              2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 8);
    // The grid starts read-only until SetEditingAllowed(true) is called.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every text change reaches OnItemChanged, which emits EndEdit unless the change comes from
    // code.
    connect(this, &QTableWidget::itemChanged, this, &CCalculGrid::OnItemChanged);
}

void CCalculGrid::Setup(int rows, int columns, int fixedRows, int fixedColumns)
{
    // Raised while the grid is rebuilt, so any itemChanged raised by creating the items emits no
    // EndEdit.
    m_updating = true;
    clear();
    setRowCount(rows);
    setColumnCount(columns);
    m_fixedRows = fixedRows;
    m_fixedColumns = fixedColumns;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            auto* item = new QTableWidgetItem;
            // Fixed cells lose the default ItemIsEditable flag, so IsEditableCell refuses them.
            // Normal cells keep the default flags and get the colour.
            if (r < fixedRows || c < fixedColumns)
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            else
                item->setBackground(FromColorRef(kNormalCellColor));
            setItem(r, c, item);
        }
    }
    m_updating = false;
}

void CCalculGrid::SetCellText(int row, int column, const std::string& text)
{
    QTableWidgetItem* cell = item(row, column);
    if (cell == nullptr)
        return;
    // The previous flag is restored rather than cleared, so a call nested inside another
    // suppressed write does not end that suppression early.
    const bool updating = m_updating;
    m_updating = true;
    cell->setText(QString::fromStdString(text));
    m_updating = updating;
}

std::string CCalculGrid::GetCellText(int row, int column) const
{
    const QTableWidgetItem* cell = item(row, column);
    return cell == nullptr ? std::string() : cell->text().toStdString();
}

void CCalculGrid::ClearNormalCells()
{
    // Both loops start past the fixed rows and columns, so the header cells keep their text.
    for (int r = m_fixedRows; r < rowCount(); ++r) {
        for (int c = m_fixedColumns; c < columnCount(); ++c) {
            SetCellText(r, c, "");
            if (QTableWidgetItem* cell = item(r, c))
                cell->setData(kKeptTextRole, QVariant());
        }
    }
}

void CCalculGrid::KeepCellText(int row, int column)
{
    QTableWidgetItem* cell = item(row, column);
    if (cell == nullptr)
        return;
    const bool updating = m_updating;
    // Writing the role data also raises itemChanged; the flag keeps that from emitting EndEdit.
    m_updating = true;
    cell->setData(kKeptTextRole, cell->text());
    m_updating = updating;
}

void CCalculGrid::RestoreCellText(int row, int column)
{
    const QTableWidgetItem* cell = item(row, column);
    if (cell != nullptr)
        SetCellText(row, column, cell->data(kKeptTextRole).toString().toStdString());
}

void CCalculGrid::SetEditingAllowed(bool allowed)
{
    m_allowed = allowed;
    // Typing any key starts an edit while editing is allowed. m_allowed also gates Cut and Paste
    // through IsEditableCell.
    setEditTriggers(allowed ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                  QAbstractItemView::AnyKeyPressed
                            : QAbstractItemView::NoEditTriggers);
}

void CCalculGrid::EndEditing()
{
    // Leaving the current cell commits the cell editor's text.
    const QModelIndex current = currentIndex();
    setCurrentIndex(QModelIndex());
    setCurrentIndex(current);
}

void CCalculGrid::RaiseEndEdit(int row, int column)
{
    // Emits even while m_updating is set, so code can have a cell checked again without changing
    // its text.
    emit EndEdit(row, column);
}

void CCalculGrid::OnItemChanged(QTableWidgetItem* changed)
{
    // Writes from SetCellText and KeepCellText are skipped here. Cut and Paste write through
    // setText directly, so each cell they change emits EndEdit.
    if (m_updating || changed == nullptr)
        return;
    emit EndEdit(changed->row(), changed->column());
}

bool CCalculGrid::IsEditableCell(int row, int column) const
{
    const QTableWidgetItem* cell = item(row, column);
    // Both conditions are needed: fixed cells are always refused, and every cell is refused while
    // editing is off.
    return m_allowed && cell != nullptr && (cell->flags() & Qt::ItemIsEditable) != 0;
}

bool CCalculGrid::CanCopy() const
{
    return !selectedRanges().isEmpty();
}

bool CCalculGrid::CanPaste()
{
    // Checks only that the clipboard holds some text, not its shape.
    return !QApplication::clipboard()->text().isEmpty();
}

void CCalculGrid::Copy() const
{
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (ranges.isEmpty())
        return;
    // Only the first selected range is copied. For example, rows 1–2 by columns 1–2 holding a, b,
    // c, d give "a\tb\nc\td".
    const QTableWidgetSelectionRange& range = ranges.front();
    QStringList lines;
    for (int r = range.topRow(); r <= range.bottomRow(); ++r) {
        QStringList cells;
        for (int c = range.leftColumn(); c <= range.rightColumn(); ++c)
            cells << QString::fromStdString(GetCellText(r, c));
        lines << cells.join(QLatin1Char('\t'));
    }
    QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
}

void CCalculGrid::Cut()
{
    // The whole range is copied, read-only cells included, but only the editable cells are
    // emptied.
    Copy();
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (ranges.isEmpty())
        return;
    const QTableWidgetSelectionRange& range = ranges.front();
    for (int r = range.topRow(); r <= range.bottomRow(); ++r) {
        for (int c = range.leftColumn(); c <= range.rightColumn(); ++c) {
            if (IsEditableCell(r, c))
                item(r, c)->setText(QString());
        }
    }
}

void CCalculGrid::Paste()
{
    // The block is anchored at the current cell, not at the selection; with no current cell
    // nothing is pasted.
    const int top = currentRow();
    const int left = currentColumn();
    if (top < 0 || left < 0)
        return;
    QString text = QApplication::clipboard()->text();
    // One trailing newline is dropped; otherwise the empty last line would blank the editable cell
    // below the pasted block.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        // Removes the carriage return of text copied with CRLF line ends.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QStringList cells = line.split(QLatin1Char('\t'));
        for (int j = 0; j < cells.size(); ++j) {
            // Targets past the grid's edge have no item and are refused, so a block too large for
            // the grid is clipped. Each pasted value is trimmed.
            if (IsEditableCell(top + i, left + j))
                item(top + i, left + j)->setText(cells[j].trimmed());
        }
    }
}

void CCalculGrid::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        Copy();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Cut)) {
        Cut();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        if (CanPaste())
            Paste();
        // Accepted even with an empty clipboard, so the shortcut never reaches the parent.
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
    // Checked after the default handling, so the grid still ends or cancels an edit on these keys,
    // but the dialog never sees them.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Escape)
        event->accept();
}
