#pragma once

#include "qel/shell/registers/ListDlg.h"

// The register window of the monthly stocks; everything it shows and does comes from its descriptor.
class CStocuriListDlg : public CListDlg {
public:
    static constexpr int kTemplateId = 165;
    explicit CStocuriListDlg(QWidget* parent = nullptr)
        : CListDlg(kTemplateId, parent)
    {
    }
};
