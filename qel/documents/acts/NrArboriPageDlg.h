#pragma once

#include "qel/documents/acts/CalculPage.h"

class CCalculGrid;
class QRadioButton;

// "Calcul automat - Nr arbori" (template 185): the trees of the selected species per diameter
// category (rows) and quality class I to IV (columns), with row and column totals.
class CNrArboriPageDlg : public CCalculPage {
public:
    explicit CNrArboriPageDlg(CCalculQelDlg& owner);

    // Stores the grid into the selected species, unless the dialog is closing.
    void StoreGrid();
    void SetClosing(int closing) { m_closing = closing; }
    [[nodiscard]] int Step() const { return m_step; }
    [[nodiscard]] CCalculGrid& Grid() const { return *m_grid; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Rebuild(int step);
    void Fill();
    void OnEndEdit(int row, int column);
    [[nodiscard]] int CellInt(int row, int column) const;
    // Shows "Numar de arbori invalid !" once the current edit is over.
    void RefuseCountLater();
    // The trees of every class count of the grid together.
    [[nodiscard]] long long GridTrees() const;

    CCalculGrid* m_grid;
    QRadioButton* m_step4;
    QRadioButton* m_step2;
    int m_step = 4;
    int m_closing = 0;
    bool m_refusalPending = false;
};
