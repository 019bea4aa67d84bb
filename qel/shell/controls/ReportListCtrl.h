#pragma once

#include "qel/data/ListSink.h"
#include "qel/shell/controls/ReportListModel.h"

#include <QTableView>

#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

// The program's list control for tabular data: rows held in the control (cells, colours and
// a data word each), typed columns sorted by a header click, Ctrl+C copy of the selected rows
// as tab-separated text. Built for large lists: uniform row heights, only visible rows are
// asked for their texts, and nothing measures every row unless AutoSizeColumns(true) asks.
// No column is narrower than its title; a fill widens the columns to the texts of its first
// rows, and the text column the owner made widest (the names) takes the width left over. When
// the columns do not fit, the others first give up their width beyond their titles and texts.
class CReportListCtrl : public QTableView, public ListSink {
    Q_OBJECT
public:
    explicit CReportListCtrl(QWidget* parent = nullptr);

    // Columns. The titles end at the list's end or at a null pointer.
    void SetColumns(std::initializer_list<const char*> titles);
    void SetColumns(const std::vector<std::string>& titles);
    void SetColumnWidths(const std::vector<unsigned>& widths);
    void SetColumnFormats(const std::vector<unsigned>& alignments);
    void SetColumnTypes(const std::vector<unsigned>& types);
    void SetColumnType(int column, unsigned type);
    void SetColumnType(int column, ListColumnType type) override;
    void SetColumnFormat(int column, unsigned alignment);
    int InsertColumnEx(int index, const std::string& title, unsigned width, unsigned alignment, unsigned type);
    [[nodiscard]] int GetColumnCount() const;
    [[nodiscard]] std::string GetColumnTitle(int column) const;
    void AutoSizeColumns(bool measure);
    // The width a column needs to show the text of a cell whole.
    [[nodiscard]] int CellTextWidth(const std::string& text) const;

    // Rows.
    int AddRow(const std::string& firstText) override;
    int AddRow(const std::string& firstText, int insertAt);
    int AppendRow(std::span<std::string> cells) override;
    void SetCellText(int row, int column, const std::string& text) override;
    [[nodiscard]] std::string GetCellText(int row, int column) const;
    void SetRowData(int row, int rowData) override;
    [[nodiscard]] int GetRowData(int row) const;
    void SetRowColors(int row, std::uint32_t textColor, std::uint32_t backColor) override;
    void FinishFill() override;
    void DeleteRows(int first, int count);
    void DeleteAllRows() override;
    [[nodiscard]] int GetRowCount() const;
    [[nodiscard]] int FindRowByData(int rowData) const override;
    // The row's index in the order the rows were added, whatever sort the user chose since:
    // owners that add one row per record of an array, in order, find the row's record with it.
    [[nodiscard]] int GetFillIndex(int row) const;
    void RedrawRow(int row) override;
    void SortByColumn(int column, int orderFlag);
    // Selects, focuses and shows the first row holding data; other selected rows stay selected.
    bool SelectRowByData(int rowData);
    void CopyToClipboard();

    // Selection: single by default; the register lists allow several rows.
    void SetSingleSelection(bool single);
    void SetGridLines(bool on);
    // Line lists of the editors keep the order in which their rows were added.
    void SetSortableHeader(bool sortable);
    [[nodiscard]] std::vector<int> GetSelectedRows() const;
    // The first selected row in index order, -1 when none.
    [[nodiscard]] int GetFirstSelectedRow() const;
    // The fill index (see GetFillIndex) of the first selected row, -1 when none.
    [[nodiscard]] int GetFirstSelectedFillIndex() const;

    [[nodiscard]] const ReportListModel& Model() const { return *model_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    [[nodiscard]] int TitleWidth(int column) const;
    [[nodiscard]] int ShownWidth(int column) const;
    [[nodiscard]] int NameColumn() const;
    [[nodiscard]] int FittedWidth(int column) const;
    [[nodiscard]] int NaturalWidth(int column) const;
    [[nodiscard]] int LeastWidth(int column) const;
    void SetWidth(int column, int width);
    void LayOutColumns();
    void FitColumnsToRows();
    void OnColumnClick(int column);
    void SelectCurrentRowIfNone();
    void ShowSortIndicator();
    void ApplyColumnWidth(int column);

    ReportListModel* model_;
    // Per column, the width its measured rows need.
    std::map<int, int> fitted_;
    // Columns whose width was set from outside the list's own layout.
    std::set<int> userSized_;
    bool settingWidths_ = false;
};
