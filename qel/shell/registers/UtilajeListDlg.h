#pragma once

#include "qel/shell/registers/ListDlg.h"

// The register window of the cutting machines. Its kind combo is filled after the window's
// own initialisation.
class CUtilajeListDlg : public CListDlg {
public:
    static constexpr int kTemplateId = 135;
    explicit CUtilajeListDlg(QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
};
