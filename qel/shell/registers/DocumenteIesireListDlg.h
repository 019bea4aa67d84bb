#pragma once

#include "qel/shell/registers/ListDlg.h"

// The register window of the exit documents; everything it shows and does comes from its descriptor.
class CDocumenteIesireListDlg : public CListDlg {
public:
    static constexpr int kTemplateId = 163;
    explicit CDocumenteIesireListDlg(QWidget* parent = nullptr)
        : CListDlg(kTemplateId, parent)
    {
    }
};
