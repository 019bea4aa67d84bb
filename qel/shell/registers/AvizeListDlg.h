#pragma once

#include "qel/shell/registers/ListDlg.h"

// The register window of the transport notes; everything it shows and does comes from its descriptor.
class CAvizeListDlg : public CListDlg {
public:
    static constexpr int kTemplateId = 173;
    explicit CAvizeListDlg(QWidget* parent = nullptr)
        : CListDlg(kTemplateId, parent)
    {
    }
};
