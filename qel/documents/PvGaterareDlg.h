#pragma once

#include "qel/documents/PvTransformareDlg.h"

// The sawing report ("Proces Verbal de Gaterare", template 168); loads and saves pass the
// sorting flag 0.
class CPvGaterareDlg : public CPvTransformareDlg {
public:
    explicit CPvGaterareDlg(QWidget* parent = nullptr);
};
