#pragma once

#include "qel/shell/registers/ListDlg.h"

// The register window of the retention and confiscation reports, with their approval; everything it shows and does comes from its descriptor.
class CPvRetinereListDlg : public CListDlg {
public:
    static constexpr int kTemplateId = 151;
    explicit CPvRetinereListDlg(QWidget* parent = nullptr)
        : CListDlg(kTemplateId, parent)
    {
    }
};
