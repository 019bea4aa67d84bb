#pragma once

#include "qel/documents/PvTransformareDlg.h"

// The sorting report ("Proces Verbal de Sortare", template 162); loads and saves pass the
// sorting flag 1.
class CPvSortareDlg : public CPvTransformareDlg {
public:
    explicit CPvSortareDlg(QWidget* parent = nullptr);
};
