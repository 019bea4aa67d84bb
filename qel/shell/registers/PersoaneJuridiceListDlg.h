#pragma once

#include "qel/shell/registers/ListDlg.h"

// The register window of the legal persons; also the picker of a legal person; everything it shows and does comes from its descriptor.
class CPersoaneJuridiceListDlg : public CListDlg {
public:
    static constexpr int kTemplateId = 131;
    explicit CPersoaneJuridiceListDlg(QWidget* parent = nullptr)
        : CListDlg(kTemplateId, parent)
    {
    }
};
