#pragma once

#include "qel/shell/registers/SerieRangeDlg.h"

class CMultiColumnCombo;

// Editor of a justification (template 170): a range of a declared series used otherwise, with
// its kind. The range must lie within exactly one declared series range.
class CJustificariDlg : public CSerieRangeDlg {
    Q_OBJECT
public:
    explicit CJustificariDlg(QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
    int LoadRecord() override;
    void ShowRecord() override;
    int CompleteRecord() override;
    int SaveRecord() override;

private:
    CMultiColumnCombo* m_tip;
};
