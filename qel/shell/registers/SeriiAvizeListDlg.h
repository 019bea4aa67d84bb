#pragma once

#include "qel/shell/registers/ListDlg.h"

// The register window of the agent's declared transport-note series; everything it shows and does comes from its descriptor.
class CSeriiAvizeListDlg : public CListDlg {
public:
    static constexpr int kTemplateId = 171;
    explicit CSeriiAvizeListDlg(QWidget* parent = nullptr)
        : CListDlg(kTemplateId, parent)
    {
    }
};
