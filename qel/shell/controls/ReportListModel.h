#pragma once

#include "qel/shell/controls/ReportRowStore.h"

#include <QAbstractTableModel>

#include <span>

// The report list's rows as a table model. Like an owner-data list view, the view sees only
// the row count published by FinishFill; rows added since then wait for the next FinishFill.
class ReportListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The row's data word (int).
    static constexpr int RowDataRole = Qt::UserRole;

    explicit ReportListModel(QObject* parent = nullptr);

    [[nodiscard]] const ReportRowStore& Store() const { return store_; }

    int InsertColumn(int index, const std::string& title, unsigned width, unsigned alignment, unsigned type);
    void SetColumnFormat(int column, unsigned alignment);
    void SetColumnWidth(int column, unsigned width);
    void SetColumnType(int column, unsigned type);

    int AddRow(const std::string& firstText, int insertAt);
    int AppendRow(std::span<std::string> cells);
    void SetCellText(int row, int column, const std::string& text);
    void SetRowData(int row, int data);
    void SetRowColors(int row, ColorRef textColor, ColorRef backColor);
    void FinishFill();
    void DeleteRows(int first, int count);
    void DeleteAllRows();
    void SortByColumn(int column, int orderFlag);
    void ColumnClicked(int column);
    // Tells the view that one row's cells were rewritten.
    void RedrawRow(int row);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void Publish();
    void Sort(int column, int orderFlag, bool asClick);

    ReportRowStore store_;
    int published_ = 0;
    // Rows were added or moved in the store since the view last saw the row count.
    bool unpublished_ = false;
};
