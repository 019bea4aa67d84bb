#pragma once

#include "qel/shell/registers/ListDlg.h"

// The register window of the sorting reports; everything it shows and does comes from its descriptor.
class CPvSortareListDlg : public CListDlg {
public:
    static constexpr int kTemplateId = 161;
    explicit CPvSortareListDlg(QWidget* parent = nullptr)
        : CListDlg(kTemplateId, parent)
    {
    }
};
