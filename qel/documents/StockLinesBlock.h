#pragma once

#include "common/records/SpecieRow.h"
#include "qel/documents/StockLines.h"

#include <QObject>

#include <functional>
#include <vector>

class CDataAccess;
class CDialogEx;
class CMultiColumnCombo;
class CNumericEdit;
class CReportListCtrl;
class QLineEdit;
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
    const char* cantitateLabel = "Cantitate";
};

// Where an editor's lines block behaves otherwise than the transport note's.
struct StockLinesOptions {
    // The data access that fills the combos; the program's one when null.
    CDataAccess* db = nullptr;
    // "Adauga" checks the typed numbers before it looks for a species and an assortment.
    bool numbersFirst = false;
    // "Sterge" asks this question first and removes only on "&Confirma"; null: no question.
    const char* removeQuestion = nullptr;
    // Widths of the list's columns (species, assortment, quantity, percentage).
    std::vector<unsigned> widths = {130, 180, 100, 100};
    // The quantity shown right-aligned.
    bool quantityRight = false;
    // The percentage takes whole numbers only (otherwise decimals, as the quantity).
    bool wholePercent = false;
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
                     StockLines::EmptySpecies emptySpecies, StockLinesOptions options = {});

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
    // Called after each line removed.
    void SetOnRemoved(std::function<void()> onRemoved) { m_onRemoved = std::move(onRemoved); }

    void OnSortimentSelEnd();
    void OnAdauga();
    void OnSterge();

private:
    // The quantity and the percentage pass their checks (a failed one shows its message).
    [[nodiscard]] bool NumbersValid() const;

    CDialogEx& m_dialog;
    StockLinesIds m_ids;
    StockLinesOptions m_options;
    CDataAccess& m_db;
    StockLines m_lines;
    std::function<void()> m_onAdded;
    std::function<void()> m_onRemoved;
    QWidget* m_widget;
    CMultiColumnCombo* m_specie;
    CMultiColumnCombo* m_sortiment;
    CNumericEdit* m_cantitate;
    QLineEdit* m_procent;
    CReportListCtrl* m_list;
};
