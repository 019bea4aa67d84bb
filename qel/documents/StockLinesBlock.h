#pragma once

#include "common/records/SpecieRow.h"
#include "qel/documents/StockLines.h"

#include <QObject>

#include <functional>

class CDialogEx;
class CMultiColumnCombo;
class CNumericEdit;
class CReportListCtrl;
class QPushButton;
class QWidget;

// Control ids and labels of one editor's lines block.
struct StockLinesIds {
    int specie;
    int sortiment;
    int cantitate;
    int procent;
    int adauga;
    int sterge;
    int list;
    const char* procentLabel = "Din care lemn foc (%)";
};

// The lines block of the stock-document editors: species and assortment combos, quantity,
// firewood percentage (typed only for an assortment of group 59), "Adauga", "Sterge" and the
// lines list, over the lines of the editor's record (see StockLines).
class CStockLinesBlock : public QObject {
    Q_OBJECT
public:
    static constexpr int kFirewoodGroup = 59;

    // Builds the controls (in tab order) inside a widget of the dialog; Widget() places it.
    CStockLinesBlock(CDialogEx& dialog, const StockLinesIds& ids, SpecieArray& lines,
                     StockLines::EmptySpecies emptySpecies);

    [[nodiscard]] QWidget* Widget() const { return m_widget; }

    // List columns and combo fills; a failed fill shows its message and the opening goes on.
    void Init();
    // Shows the record's lines.
    void Refill();
    // Empties the lines and the list.
    void Clear();
    [[nodiscard]] bool Empty() const { return m_lines.Empty(); }

    // Called after each line added ("Adauga" of the transport note resets its status line).
    void SetOnAdded(std::function<void()> onAdded) { m_onAdded = std::move(onAdded); }

    void OnSortimentSelEnd();
    void OnAdauga();
    void OnSterge();

private:
    CDialogEx& m_dialog;
    StockLinesIds m_ids;
    StockLines m_lines;
    std::function<void()> m_onAdded;
    QWidget* m_widget;
    CMultiColumnCombo* m_specie;
    CMultiColumnCombo* m_sortiment;
    CNumericEdit* m_cantitate;
    CNumericEdit* m_procent;
    CReportListCtrl* m_list;
};
