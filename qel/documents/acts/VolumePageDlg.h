#pragma once

#include "qel/documents/acts/CalculPage.h"

class CCalculGrid;

// "Modificare Volume" (template 190): the volumes of the selected species by assortment, typed
// in for a manual act.
class CVolumePageDlg : public CCalculPage {
public:
    explicit CVolumePageDlg(CCalculQelDlg& owner);

    // Stores the grid into the selected species, unless the dialog is closing.
    void StoreGrid();
    void SetClosing(int closing) { m_closing = closing; }
    [[nodiscard]] CCalculGrid& Grid() const { return *m_grid; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    CCalculGrid* m_grid;
    int m_closing = 0;
};
