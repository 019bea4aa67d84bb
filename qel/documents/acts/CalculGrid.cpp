#include "qel/documents/acts/CalculGrid.h"

#include "qel/shell/controls/QtColor.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace {

constexpr ColorRef kNormalCellColor = 0xE0FFFF;

}  // namespace

CCalculGrid::CCalculGrid(QWidget* parent)
    : QTableWidget(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(this, &QTableWidget::itemChanged, this, &CCalculGrid::OnItemChanged);
}

void CCalculGrid::Setup(int rows, int columns, int fixedRows, int fixedColumns)
{
    m_updating = true;
    clear();
    setRowCount(rows);
    setColumnCount(columns);
    m_fixedRows = fixedRows;
    m_fixedColumns = fixedColumns;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            auto* item = new QTableWidgetItem;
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
    for (int r = m_fixedRows; r < rowCount(); ++r) {
        for (int c = m_fixedColumns; c < columnCount(); ++c)
            SetCellText(r, c, "");
    }
}

void CCalculGrid::SetEditingAllowed(bool allowed)
{
    m_allowed = allowed;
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
    emit EndEdit(row, column);
}

void CCalculGrid::OnItemChanged(QTableWidgetItem* changed)
{
    if (m_updating || changed == nullptr)
        return;
    emit EndEdit(changed->row(), changed->column());
}

void CCalculGrid::keyPressEvent(QKeyEvent* event)
{
    QTableWidget::keyPressEvent(event);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Escape)
        event->accept();
}
