#pragma once

#include "qel/shell/registers/ListDlg.h"

// The register window of the agent's depots; everything it shows and does comes from its descriptor.
class CGestiuniListDlg : public CListDlg {
public:
    static constexpr int kTemplateId = 134;
    explicit CGestiuniListDlg(QWidget* parent = nullptr)
        : CListDlg(kTemplateId, parent)
    {
    }
};
