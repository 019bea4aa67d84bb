#pragma once

#include "qel/shell/registers/ListDlg.h"

// The register window of the agent's transport-note justifications; everything it shows and does comes from its descriptor.
class CJustificariListDlg : public CListDlg {
public:
    static constexpr int kTemplateId = 169;
    explicit CJustificariListDlg(QWidget* parent = nullptr)
        : CListDlg(kTemplateId, parent)
    {
    }
};
