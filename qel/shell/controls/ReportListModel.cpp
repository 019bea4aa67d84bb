/*
 * Serves the rows of a ReportRowStore to Qt views; the store holds all data, and the model decides
 * what the view is told. Rows added through AddRow or AppendRow stay out of rowCount until
 * FinishFill, a sort or a deletion publishes them with a model reset. published_ is the count the
 * view knows, and unpublished_ marks pending adds. Changes to rows the view already knows are
 * reported with dataChanged, row removal or a layout change instead, so the selection and current
 * row survive them.
 */
#include "qel/shell/controls/ReportListModel.h"

#include "qel/shell/controls/QtColor.h"

#include <QBrush>

#include <unordered_map>

namespace {

// Any value other than right or centre, kAlignLeft included, gives left alignment; every result is
// vertically centred.
Qt::Alignment AlignmentOf(unsigned format)
{
    switch (format) {
    case kAlignRight:
        return Qt::AlignRight | Qt::AlignVCenter;
    case kAlignCenter:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

ReportListModel::ReportListModel(QObject* parent) : QAbstractTableModel(parent) {}

int ReportListModel::InsertColumn(int index, const std::string& title, unsigned width, unsigned alignment,
                                  unsigned type)
{
    // With 3 columns, index 99 becomes 3 (append) and -1 becomes 0.
    const int at = std::clamp(index, 0, store_.GetColumnCount());
    beginInsertColumns(QModelIndex(), at, at);
    store_.InsertColumn(at, title, width, alignment, type);
    endInsertColumns();
    return at;
}

void ReportListModel::SetColumnFormat(int column, unsigned alignment)
{
    store_.SetColumnFormat(column, alignment);
    // For an out-of-range column the store is still called, but no signal is emitted.
    if (column >= 0 && column < store_.GetColumnCount()) {
        emit headerDataChanged(Qt::Horizontal, column, column);
        // With no published rows no row signal is sent, since index(-1, column) would be invalid.
        if (published_ > 0)
            emit dataChanged(index(0, column), index(published_ - 1, column), {Qt::TextAlignmentRole});
    }
}

void ReportListModel::SetColumnWidth(int column, unsigned width)
{
    // No signal is emitted: the control sets header widths itself, and types matter only at the
    // next sort.
    store_.SetColumnWidth(column, width);
}

void ReportListModel::SetColumnType(int column, unsigned type)
{
    store_.SetColumnType(column, type);
}

int ReportListModel::AddRow(const std::string& firstText, int insertAt)
{
    // The view is not told; the row appears at the next publish.
    unpublished_ = true;
    return store_.AddRow(firstText, insertAt);
}

int ReportListModel::AppendRow(std::span<std::string> cells)
{
    unpublished_ = true;
    return store_.AppendRow(cells);
}

void ReportListModel::SetCellText(int row, int column, const std::string& text)
{
    store_.SetCellText(row, column, text);
    // Unpublished rows are not in the view, so no dataChanged is emitted for them.
    if (row < published_ && column >= 0 && column < store_.GetColumnCount()) {
        const QModelIndex cell = index(row, column);
        emit dataChanged(cell, cell, {Qt::DisplayRole});
    }
}

void ReportListModel::SetRowData(int row, int data)
{
    store_.SetRowData(row, data);
    // The data word belongs to the row, so the whole row is reported for RowDataRole.
    if (row < published_ && store_.GetColumnCount() > 0)
        emit dataChanged(index(row, 0), index(row, store_.GetColumnCount() - 1), {RowDataRole});
}

void ReportListModel::SetRowColors(int row, ColorRef textColor, ColorRef backColor)
{
    store_.SetRowColors(row, textColor, backColor);
    if (row < published_ && store_.GetColumnCount() > 0)
        emit dataChanged(index(row, 0), index(row, store_.GetColumnCount() - 1),
                         {Qt::ForegroundRole, Qt::BackgroundRole});
}

void ReportListModel::RedrawRow(int row)
{
    // No role list is given, so every role of the row is refreshed.
    if (row >= 0 && row < published_ && store_.GetColumnCount() > 0)
        emit dataChanged(index(row, 0), index(row, store_.GetColumnCount() - 1));
}

void ReportListModel::Publish()
{
    // A reset drops the view's selection and current index while published_ catches up with the
    // store.
    beginResetModel();
    published_ = store_.GetRowCount();
    unpublished_ = false;
    endResetModel();
}

void ReportListModel::FinishFill()
{
    // Spare rows are released before the counts are compared.
    store_.ReleaseSpareRows();
    if (unpublished_ || published_ != store_.GetRowCount()) {
        Publish();
        return;
    }
    // Same rows as the view knows: keep its selection and only repaint.
    if (published_ > 0 && store_.GetColumnCount() > 0)
        emit dataChanged(index(0, 0), index(published_ - 1, store_.GetColumnCount() - 1));
}

void ReportListModel::DeleteRows(int first, int count)
{
    const int begin = std::max(first, 0);
    // With 10 rows, first 8 and count 5 give rows 8 and 9; a negative count deletes nothing.
    const int end = std::min(store_.GetRowCount(), begin + std::max(count, 0));
    if (begin >= end)
        return;
    // With no pending adds and a range inside the published rows, a plain removal keeps the
    // selection of the other rows.
    if (!unpublished_ && end <= published_) {
        beginRemoveRows(QModelIndex(), begin, end - 1);
        store_.DeleteRows(begin, end - begin);
        published_ = store_.GetRowCount();
        endRemoveRows();
        return;
    }
    // Otherwise the deletion and the pending rows become visible together in one reset.
    store_.DeleteRows(begin, end - begin);
    Publish();
}

void ReportListModel::DeleteAllRows()
{
    beginResetModel();
    store_.DeleteAllRows();
    published_ = 0;
    unpublished_ = false;
    endResetModel();
}

void ReportListModel::SortByColumn(int column, int orderFlag)
{
    Sort(column, orderFlag, false);
}

void ReportListModel::ColumnClicked(int column)
{
    // Order flag 0 is passed; with a click, the store chooses the order.
    Sort(column, 0, true);
}

void ReportListModel::Sort(int column, int orderFlag, bool asClick)
{
    // With pending rows, the sort and the publish share one reset, and no persistent indexes are
    // moved.
    if (unpublished_ || published_ != store_.GetRowCount()) {
        if (asClick)
            store_.ColumnClicked(column);
        else
            store_.SortByColumn(column, orderFlag);
        Publish();
        return;
    }
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Persistent indexes (selection, current row) follow their rows through the sort.
    const QModelIndexList persistent = persistentIndexList();
    // Rows are remembered by address, so this relies on every row keeping its address through the
    // sort.
    std::vector<const ReportRow*> persistentRows;
    persistentRows.reserve(static_cast<std::size_t>(persistent.size()));
    for (const QModelIndex& idx : persistent)
        persistentRows.push_back(store_.Row(idx.row()));
    if (asClick)
        store_.ColumnClicked(column);
    else
        store_.SortByColumn(column, orderFlag);
    if (!persistent.isEmpty()) {
        std::unordered_map<const ReportRow*, int> rowOf;
        rowOf.reserve(static_cast<std::size_t>(store_.GetRowCount()));
        for (int r = 0; r < store_.GetRowCount(); ++r)
            rowOf.emplace(store_.Row(r), r);
        QModelIndexList moved;
        moved.reserve(persistent.size());
        for (qsizetype i = 0; i < persistent.size(); ++i) {
            const auto found = rowOf.find(persistentRows[static_cast<std::size_t>(i)]);
            // A row no longer found yields an invalid index, which drops it from the selection.
            moved.append(found == rowOf.end() ? QModelIndex()
                                              : index(found->second, persistent[i].column()));
        }
        changePersistentIndexList(persistent, moved);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int ReportListModel::rowCount(const QModelIndex& parent) const
{
    // Only published rows are counted, so rows added since the last publish stay invisible.
    return parent.isValid() ? 0 : published_;
}

int ReportListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : store_.GetColumnCount();
}

QVariant ReportListModel::data(const QModelIndex& index, int role) const
{
    // Indexes of other models, or children of cells, yield no data.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ReportRow* row = store_.Row(index.row());
    if (row == nullptr)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(store_.GetCellText(index.row(), index.column()));
    case Qt::ForegroundRole:
        return QBrush(FromColorRef(row->textColor));
    case Qt::BackgroundRole:
        return QBrush(FromColorRef(row->backColor));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(AlignmentOf(store_.Column(index.column())->alignment));
    case RowDataRole:
        return row->data;
    default:
        return {};
    }
}

QVariant ReportListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= store_.GetColumnCount())
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromStdString(store_.GetColumnTitle(section));
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(AlignmentOf(store_.Column(section)->alignment));
    return {};
}

Qt::ItemFlags ReportListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // No item is editable.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}
