#pragma once

#include "qel/shell/registers/ListDlg.h"

// The register window of the agent's property deeds; also the picker of a deed; everything it shows and does comes from its descriptor.
class CFiseProprietateListDlg : public CListDlg {
public:
    static constexpr int kTemplateId = 145;
    explicit CFiseProprietateListDlg(QWidget* parent = nullptr)
        : CListDlg(kTemplateId, parent)
    {
    }
};
