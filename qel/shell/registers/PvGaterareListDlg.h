#pragma once

#include "qel/shell/registers/ListDlg.h"

// The register window of the sawing reports; everything it shows and does comes from its descriptor.
class CPvGaterareListDlg : public CListDlg {
public:
    static constexpr int kTemplateId = 167;
    explicit CPvGaterareListDlg(QWidget* parent = nullptr)
        : CListDlg(kTemplateId, parent)
    {
    }
};
