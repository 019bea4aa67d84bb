#pragma once

#include "qel/shell/registers/RegisterEditorDlg.h"

class CMultiColumnCombo;
class QLineEdit;

// Editor of a marking hammer (template 137): its kind and its mark.
class CCiocanDlg : public CRegisterEditorDlg {
    Q_OBJECT
public:
    explicit CCiocanDlg(QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
    void OnSalveaza() override;

private:
    CMultiColumnCombo* m_tip;
    QLineEdit* m_indicativ;
};
