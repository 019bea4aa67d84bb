#pragma once

#include "qel/shell/registers/ListDlg.h"

// The register window of the entry notes; everything it shows and does comes from its descriptor.
class CNirListDlg : public CListDlg {
public:
    static constexpr int kTemplateId = 159;
    explicit CNirListDlg(QWidget* parent = nullptr)
        : CListDlg(kTemplateId, parent)
    {
    }
};
