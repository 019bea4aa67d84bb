#pragma once

#include <QTableWidget>

#include <string>

// The grid of the calculation pages: cells addressed by (row, column) with the fixed rows and
// columns as ordinary, read-only cells; normal cells light yellow and editable only while
// allowed. After every edit of a normal cell, and when code raises it, EndEdit(row, column) is
// emitted. Enter and Escape stay with the grid instead of closing the dialog.
class CCalculGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit CCalculGrid(QWidget* parent = nullptr);

    // Empties the grid and gives it its size; every cell is created empty.
    void Setup(int rows, int columns, int fixedRows, int fixedColumns);
    void SetCellText(int row, int column, const std::string& text);
    [[nodiscard]] std::string GetCellText(int row, int column) const;
    // Empties the text of every normal cell, and what KeepCellText remembered of it.
    void ClearNormalCells();
    // Remembers a cell's text as its last accepted one, and puts that text back after an edit
    // that was refused (an empty text when none was kept).
    void KeepCellText(int row, int column);
    void RestoreCellText(int row, int column);
    void SetEditingAllowed(bool allowed);
    [[nodiscard]] bool IsEditingAllowed() const { return m_allowed; }
    // Commits an edit in progress in the current cell.
    void EndEditing();
    // Emits EndEdit for a cell as if the user had edited it.
    void RaiseEndEdit(int row, int column);

    // Clipboard commands on the selected cells (Ctrl+C, Ctrl+X, Ctrl+V): rows of tab-separated
    // cell texts. Cut and paste change only cells that may be edited, and only while editing is
    // allowed.
    void Copy() const;
    void Cut();
    void Paste();
    [[nodiscard]] bool CanCopy() const;
    [[nodiscard]] static bool CanPaste();

signals:
    void EndEdit(int row, int column);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnItemChanged(QTableWidgetItem* item);
    [[nodiscard]] bool IsEditableCell(int row, int column) const;

    int m_fixedRows = 0;
    int m_fixedColumns = 0;
    bool m_allowed = false;
    bool m_updating = false;
};
