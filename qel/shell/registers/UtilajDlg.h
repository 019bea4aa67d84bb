#pragma once

#include "qel/shell/registers/RegisterEditorDlg.h"

class CMultiColumnCombo;
class CNumericEdit;
class QLineEdit;

// Editor of a cutting machine (template 138): name, kind, age, productivity and yield.
class CUtilajDlg : public CRegisterEditorDlg {
    Q_OBJECT
public:
    explicit CUtilajDlg(QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
    void OnSalveaza() override;

private:
    QLineEdit* m_denumire;
    CMultiColumnCombo* m_tip;
    CNumericEdit* m_vechime;
    CNumericEdit* m_productivitate;
    CNumericEdit* m_randament;
    double m_vechimeValue = 0;
    double m_productivitateValue = 0;
    double m_randamentValue = 0;
};
