#pragma once

#include "qel/shell/registers/ListDlg.h"

// The register window of the natural persons; also the picker of a natural person; everything it shows and does comes from its descriptor.
class CPersoaneFiziceListDlg : public CListDlg {
public:
    static constexpr int kTemplateId = 132;
    explicit CPersoaneFiziceListDlg(QWidget* parent = nullptr)
        : CListDlg(kTemplateId, parent)
    {
    }
};
