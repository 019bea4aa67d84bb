#pragma once

#include "qel/shell/registers/ListDlg.h"

// The register window of the agent's marking hammers; everything it shows and does comes from its descriptor.
class CCiocaneListDlg : public CListDlg {
public:
    static constexpr int kTemplateId = 136;
    explicit CCiocaneListDlg(QWidget* parent = nullptr)
        : CListDlg(kTemplateId, parent)
    {
    }
};
