#pragma once

#include "qel/shell/registers/RegisterEditorDlg.h"

class CMultiColumnCombo;
class CReportListCtrl;
class QButtonGroup;
class QLineEdit;
class QPlainTextEdit;

// Editor of a depot (template 139): permanent or temporary, name, kind (logs, lumber, other),
// address, and the machines used in it, saved whole with the depot.
class CGestiuneDlg : public CRegisterEditorDlg {
    Q_OBJECT
public:
    explicit CGestiuneDlg(QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
    void OnSalveaza() override;
    void OnAdauga();
    void OnSterge();

private:
    void AddMachineRow(int machineId);

    QButtonGroup* m_temporara;
    QLineEdit* m_denumire;
    QButtonGroup* m_tip;
    QPlainTextEdit* m_adresa;
    CMultiColumnCombo* m_utilaj;
    CReportListCtrl* m_utilaje;
};
