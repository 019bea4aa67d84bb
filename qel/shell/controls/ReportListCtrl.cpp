/*
 * Implements the report list as a table view over a ReportListModel that it creates as its child.
 * The rows and column settings live in the model's store; the control forwards fills, edits and
 * sorts to the model, then adjusts header widths and the sort arrow. Column widths come from a
 * chain of measures: the owner's width, raised to the title width, raised to what the fitted rows
 * need. LayOutColumns passes these needs to LayOutColumnWidths after inserts, width changes, fills
 * and resizes. The settingWidths_ flag marks the control's own width changes, so only other
 * resizes land in userSized_, whose widths the layout then keeps.
 */
#include "qel/shell/controls/ReportListCtrl.h"

#include "qel/shell/controls/ColumnWidthLayout.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>

#include <algorithm>

namespace {

// Restores the cursor however the scope is left.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // Copying is deleted so that one pushed override cursor is never popped twice.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

// The model is a child of the view, so Qt deletes it with the control; model_ is never null after
// construction.
CReportListCtrl::CReportListCtrl(QWidget* parent) : QTableView(parent), model_(new ReportListModel(this))
{
    setModel(model_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Qt's own header sorting stays off; header clicks reach OnColumnClick, which sorts through
    // the model and its store instead.
    setSortingEnabled(false);
    setWordWrap(false);
    setShowGrid(false);
    setTabKeyNavigation(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // One fixed height for every row: the view never has to measure rows.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A 16-pixel font gives 20-pixel rows.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &CReportListCtrl::OnColumnClick);
    // A width set from outside (the user dragging a header edge, an owner's own call) stays as
    // it was set when the list lays its columns out again.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int) {
        // Resizes made by the control itself run with settingWidths_ set and are not recorded.
        if (!settingWidths_)
            userSized_.insert(column);
    });
}

void CReportListCtrl::SetColumns(std::initializer_list<const char*> titles)
{
    // Titles are copied up to the first null pointer, so {"Name", nullptr, "Size"} yields one
    // column.
    std::vector<std::string> list;
    for (const char* title : titles) {
        if (title == nullptr)
            break;
        list.emplace_back(title);
    }
    SetColumns(list);
}

void CReportListCtrl::SetColumns(const std::vector<std::string>& titles)
{
    // Each title is appended with width 100, left alignment and text type; each insert lays the
    // columns out again, so n titles lay out n times.
    for (const auto& title : titles)
        InsertColumnEx(GetColumnCount(), title, 100, kAlignLeft, kColumnText);
}

void CReportListCtrl::SetColumnWidths(const std::vector<unsigned>& widths)
{
    // Widths beyond the column count are ignored, and columns past the vector's end keep their
    // widths.
    const int n = std::min(static_cast<int>(widths.size()), GetColumnCount());
    for (int c = 0; c < n; ++c) {
        model_->SetColumnWidth(c, widths[static_cast<std::size_t>(c)]);
        // An explicit owner width replaces a width the user dragged, so the column leaves
        // userSized_ before its section is set.
        userSized_.erase(c);
        ApplyColumnWidth(c);
    }
    LayOutColumns();
}

void CReportListCtrl::SetColumnFormats(const std::vector<unsigned>& alignments)
{
    // As with widths, only the first min(size, count) columns change.
    const int n = std::min(static_cast<int>(alignments.size()), GetColumnCount());
    for (int c = 0; c < n; ++c)
        model_->SetColumnFormat(c, alignments[static_cast<std::size_t>(c)]);
}

void CReportListCtrl::SetColumnTypes(const std::vector<unsigned>& types)
{
    const int n = std::min(static_cast<int>(types.size()), GetColumnCount());
    for (int c = 0; c < n; ++c)
        model_->SetColumnType(c, types[static_cast<std::size_t>(c)]);
}

void CReportListCtrl::SetColumnType(int column, unsigned type)
{
    model_->SetColumnType(column, type);
}

void CReportListCtrl::SetColumnType(int column, ListColumnType type)
{
    model_->SetColumnType(column, static_cast<unsigned>(type));
}

void CReportListCtrl::SetColumnFormat(int column, unsigned alignment)
{
    model_->SetColumnFormat(column, alignment);
}

int CReportListCtrl::InsertColumnEx(int index, const std::string& title, unsigned width, unsigned alignment,
                                    unsigned type)
{
    // The flag is saved and restored rather than cleared, so a call nested inside another width
    // change leaves that change still marked as the control's own, and any section resize the
    // insert causes is not taken for a drag.
    const bool outer = settingWidths_;
    settingWidths_ = true;
    const int at = model_->InsertColumn(index, title, width, alignment, type);
    settingWidths_ = outer;
    // Widths set from outside belong to logical columns, which the insert renumbers.
    userSized_.clear();
    // Header sections keep their widths by logical index; set every one after the insert.
    for (int c = 0; c < GetColumnCount(); ++c)
        ApplyColumnWidth(c);
    LayOutColumns();
    return at;
}

int CReportListCtrl::GetColumnCount() const
{
    return model_->Store().GetColumnCount();
}

std::string CReportListCtrl::GetColumnTitle(int column) const
{
    return model_->Store().GetColumnTitle(column);
}

int CReportListCtrl::TitleWidth(int column) const
{
    // The title with the header's margins on both sides and room for the sort arrow.
    const QStyle* s = horizontalHeader()->style();
    const int margin = s->pixelMetric(QStyle::PM_HeaderMargin, nullptr, horizontalHeader());
    const int arrow = s->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, horizontalHeader());
    // A 60-pixel title, a 4-pixel margin and a 12-pixel arrow give 60 + 12 + 12 = 84.
    return horizontalHeader()->fontMetrics().horizontalAdvance(QString::fromStdString(GetColumnTitle(column))) +
           3 * margin + arrow;
}

int CReportListCtrl::ShownWidth(int column) const
{
    // With no column from the store, or an owner width of 0, the column counts as showing nothing
    // and gets width 0.
    const ReportColumn* col = model_->Store().Column(column);
    if (col == nullptr)
        return 0;
    // A column that shows anything is never narrower than its title.
    return col->width == 0 ? 0 : std::max(static_cast<int>(col->width), TitleWidth(column));
}

int CReportListCtrl::NaturalWidth(int column) const
{
    const int shown = ShownWidth(column);
    // A zero width stays 0, so fitted texts never widen such a column. Otherwise, with owner 60,
    // title 84 and fitted 120, the result is 120.
    return shown == 0 ? 0 : std::max(shown, FittedWidth(column));
}

int CReportListCtrl::LeastWidth(int column) const
{
    const int natural = NaturalWidth(column);
    // The least width gives up what the owner asked beyond title and texts: owner 200, title 84
    // and fitted 120 give natural 200 and least min(200, max(84, 120)) = 120.
    return natural == 0 ? 0 : std::min(natural, std::max(TitleWidth(column), FittedWidth(column)));
}

void CReportListCtrl::SetWidth(int column, int width)
{
    const bool outer = settingWidths_;
    settingWidths_ = true;
    // The header section's sectionResized reaches the constructor's lambda while the flag is still
    // set.
    setColumnWidth(column, width);
    settingWidths_ = outer;
}

void CReportListCtrl::ApplyColumnWidth(int column)
{
    SetWidth(column, NaturalWidth(column));
}

int CReportListCtrl::NameColumn() const
{
    // The text column the owner made widest holds the names.
    int best = -1;
    unsigned bestWidth = 0;
    for (int c = 0; c < GetColumnCount(); ++c) {
        const ReportColumn* col = model_->Store().Column(c);
        // Strict > keeps the first of equally wide text columns; zero-width columns never win, and
        // -1 means no text column has a width.
        if (col != nullptr && col->type == kColumnText && col->width > bestWidth) {
            best = c;
            bestWidth = col->width;
        }
    }
    return best;
}

void CReportListCtrl::LayOutColumns()
{
    const int name = NameColumn();
    // Without a name column, no layout runs and columns keep their natural widths.
    if (name < 0)
        return;
    // An owner that stretches a column has chosen where the spare width goes.
    if (horizontalHeader()->stretchLastSection())
        return;
    for (int c = 0; c < GetColumnCount(); ++c)
        if (horizontalHeader()->sectionResizeMode(c) == QHeaderView::Stretch)
            return;
    std::vector<ColumnWidthNeed> needs;
    for (int c = 0; c < GetColumnCount(); ++c) {
        // Hidden columns send an empty need, user-sized ones their current width as both natural
        // and least, the rest their natural and least widths.
        if (isColumnHidden(c))
            needs.push_back({});
        else if (userSized_.contains(c))
            needs.push_back({columnWidth(c), columnWidth(c)});
        else
            needs.push_back({NaturalWidth(c), LeastWidth(c)});
    }
    // The result is read by logical column for every column, one width per need.
    const std::vector<int> widths = LayOutColumnWidths(needs, name, viewport()->width());
    for (int c = 0; c < GetColumnCount(); ++c)
        if (!isColumnHidden(c) && columnWidth(c) != widths[static_cast<std::size_t>(c)])
            SetWidth(c, widths[static_cast<std::size_t>(c)]);
}

int CReportListCtrl::CellTextWidth(const std::string& text) const
{
    // With a 2-pixel focus margin the padding is 2 * 2 + 8 = 12 pixels on top of the text's
    // advance.
    const int padding = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 8;
    return fontMetrics().horizontalAdvance(QString::fromStdString(text)) + padding;
}

int CReportListCtrl::FittedWidth(int column) const
{
    const auto found = fitted_.find(column);
    // An unmeasured column gives 0, so NaturalWidth falls back to the shown width.
    return found == fitted_.end() ? 0 : found->second;
}

void CReportListCtrl::FitColumnsToRows()
{
    // Only the first rows are measured, so that a fill of thousands of rows stays quick; a
    // column only ever widens.
    constexpr int kMeasuredRows = 200;
    const ReportRowStore& store = model_->Store();
    // 5000 rows measure 200; 30 rows measure all 30.
    const int rows = std::min(store.GetRowCount(), kMeasuredRows);
    for (int c = 0; c < GetColumnCount(); ++c) {
        // Zero-width columns are neither measured nor widened.
        if (ShownWidth(c) == 0)
            continue;
        // Starting from the empty text's width, the padding alone, gives even a column of empty
        // cells a positive fitted width.
        int width = CellTextWidth({});
        for (int r = 0; r < rows; ++r)
            width = std::max(width, CellTextWidth(store.GetCellText(r, c)));
        // Because fitted_ keeps the larger value, a later fill with shorter texts never shrinks a
        // column's fitted width.
        fitted_[c] = std::max(FittedWidth(c), width);
        // Columns already wider, or sized from outside, keep their width here.
        if (columnWidth(c) < width && !userSized_.contains(c))
            SetWidth(c, width);
    }
    LayOutColumns();
}

void CReportListCtrl::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    // Laying out again lets the name column take the new spare width.
    LayOutColumns();
}

void CReportListCtrl::AutoSizeColumns(bool measure)
{
    if (!measure) {
        // The view measures the header and the rows it has laid out, not the whole list.
        const bool outer = settingWidths_;
        settingWidths_ = true;
        // Widths from resizeColumnToContents are likewise not recorded as set from outside.
        for (int c = 0; c < GetColumnCount(); ++c)
            resizeColumnToContents(c);
        settingWidths_ = outer;
        return;
    }
    // Every row of the store is measured: the larger of title and cell advances plus 40 becomes
    // the owner's width, e.g. a 50-pixel title and a 130-pixel longest cell store 170.
    WaitCursor wait;
    // Updates stay off until every column is set, so the view does not repaint once per column.
    setUpdatesEnabled(false);
    const QFontMetrics cellMetrics = fontMetrics();
    const QFontMetrics headerMetrics = horizontalHeader()->fontMetrics();
    const ReportRowStore& store = model_->Store();
    for (int c = 0; c < GetColumnCount(); ++c) {
        int width = headerMetrics.horizontalAdvance(QString::fromStdString(store.GetColumnTitle(c)));
        for (int r = 0; r < store.GetRowCount(); ++r)
            width = std::max(width, cellMetrics.horizontalAdvance(QString::fromStdString(store.GetCellText(r, c))));
        model_->SetColumnWidth(c, static_cast<unsigned>(width + 40));
        // ApplyColumnWidth still takes the larger of this width and the fitted width, so an
        // earlier fill can keep a column wider.
        ApplyColumnWidth(c);
    }
    LayOutColumns();
    setUpdatesEnabled(true);
    viewport()->update();
}

int CReportListCtrl::AddRow(const std::string& firstText)
{
    // Added rows stay out of the view until FinishFill or another publish of the model shows them.
    return model_->AddRow(firstText, -1);
}

int CReportListCtrl::AddRow(const std::string& firstText, int insertAt)
{
    return model_->AddRow(firstText, insertAt);
}

int CReportListCtrl::AppendRow(std::span<std::string> cells)
{
    return model_->AppendRow(cells);
}

void CReportListCtrl::SetCellText(int row, int column, const std::string& text)
{
    model_->SetCellText(row, column, text);
}

std::string CReportListCtrl::GetCellText(int row, int column) const
{
    return model_->Store().GetCellText(row, column);
}

void CReportListCtrl::SetRowData(int row, int rowData)
{
    model_->SetRowData(row, rowData);
}

int CReportListCtrl::GetRowData(int row) const
{
    return model_->Store().GetRowData(row);
}

void CReportListCtrl::SetRowColors(int row, std::uint32_t textColor, std::uint32_t backColor)
{
    model_->SetRowColors(row, textColor, backColor);
}

void CReportListCtrl::FinishFill()
{
    model_->FinishFill();
    // The model publishes the rows first; fitting then widens columns from the store and lays them
    // out again.
    FitColumnsToRows();
}

void CReportListCtrl::DeleteRows(int first, int count)
{
    model_->DeleteRows(first, count);
}

void CReportListCtrl::DeleteAllRows()
{
    model_->DeleteAllRows();
    // A new fill shows its rows in the order they are added: no column's arrow stands over
    // them until the next header click sorts them again.
    horizontalHeader()->setSortIndicatorShown(false);
}

int CReportListCtrl::GetRowCount() const
{
    // Counts the store's rows, which include rows added since the last publish, so this can exceed
    // the view's rowCount until FinishFill.
    return model_->Store().GetRowCount();
}

int CReportListCtrl::FindRowByData(int rowData) const
{
    return model_->Store().FindRowByData(rowData);
}

int CReportListCtrl::GetFillIndex(int row) const
{
    return model_->Store().GetFillIndex(row);
}

void CReportListCtrl::RedrawRow(int row)
{
    model_->RedrawRow(row);
}

void CReportListCtrl::SortByColumn(int column, int orderFlag)
{
    // The wait cursor lasts for the sort and is restored on return.
    WaitCursor wait;
    model_->SortByColumn(column, orderFlag);
    ShowSortIndicator();
}

void CReportListCtrl::OnColumnClick(int column)
{
    WaitCursor wait;
    // The store decides the column and order that a click gives.
    model_->ColumnClicked(column);
    ShowSortIndicator();
}

void CReportListCtrl::ShowSortIndicator()
{
    const ReportRowStore& store = model_->Store();
    const ReportColumn* column = store.Column(store.GetSortColumn());
    // When the store has no sort column, no arrow is shown.
    if (column == nullptr) {
        horizontalHeader()->setSortIndicatorShown(false);
        return;
    }
    const bool dateColumn = column->type == kColumnDate;
    // Date columns read the order flag the other way round: order 0 shows a descending arrow there
    // and an ascending one elsewhere.
    const bool ascending = dateColumn ? store.GetSortOrder() != 0 : store.GetSortOrder() == 0;
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(store.GetSortColumn(), ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

bool CReportListCtrl::SelectRowByData(int rowData)
{
    // Only rows the view knows are searched, since rowCount is the published count; rows added
    // since the last publish are not found here.
    const int rows = model_->rowCount();
    for (int r = 0; r < rows; ++r) {
        if (model_->Store().GetRowData(r) != rowData)
            continue;
        const QModelIndex cell = model_->index(r, 0);
        // Select without Clear keeps the other selected rows; the current index moves to this row.
        selectionModel()->setCurrentIndex(cell, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        scrollTo(cell);
        return true;
    }
    return false;
}

void CReportListCtrl::CopyToClipboard()
{
    WaitCursor wait;
    const std::string text = model_->Store().BuildCopyText(GetSelectedRows());
    QApplication::clipboard()->setText(QString::fromStdString(text));
}

void CReportListCtrl::SetSingleSelection(bool single)
{
    // Extended selection allows Shift and Ctrl ranges.
    setSelectionMode(single ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
}

void CReportListCtrl::SetSortableHeader(bool sortable)
{
    // Unclickable sections emit no sectionClicked, so OnColumnClick never sorts.
    horizontalHeader()->setSectionsClickable(sortable);
}

void CReportListCtrl::SetGridLines(bool on)
{
    setShowGrid(on);
}

std::vector<int> CReportListCtrl::GetSelectedRows() const
{
    std::vector<int> rows;
    // With row selection behavior, each selected row appears once here.
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows.push_back(index.row());
    // Sorted by view row, so GetFirstSelectedRow is the topmost row, not the first one clicked.
    std::sort(rows.begin(), rows.end());
    return rows;
}

int CReportListCtrl::GetFirstSelectedRow() const
{
    const std::vector<int> rows = GetSelectedRows();
    return rows.empty() ? -1 : rows.front();
}

int CReportListCtrl::GetFirstSelectedFillIndex() const
{
    const int row = GetFirstSelectedRow();
    return row < 0 ? -1 : GetFillIndex(row);
}

void CReportListCtrl::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    // Reached from the keyboard (Tab, Enter moving on, a window opening on it), the list shows
    // its current row highlighted: that row becomes the selected one, so that the buttons
    // that act on the selection act on it. A click selects the row it hits by itself.
    if (event->reason() != Qt::MouseFocusReason)
        SelectCurrentRowIfNone();
}

void CReportListCtrl::SelectCurrentRowIfNone()
{
    // An empty list or an existing selection leaves everything as it is.
    if (model_->rowCount() == 0 || selectionModel()->hasSelection())
        return;
    QModelIndex current = currentIndex();
    if (!current.isValid())
        current = model_->index(0, 0);
    selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(current);
}

void CReportListCtrl::keyPressEvent(QKeyEvent* event)
{
    // Ctrl with other modifiers also counts, e.g. Ctrl+Shift+C.
    if (event->key() == Qt::Key_C && (event->modifiers() & Qt::ControlModifier)) {
        CopyToClipboard();
        // The accepted event is not passed to QTableView.
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}
