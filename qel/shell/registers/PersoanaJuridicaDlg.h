#pragma once

#include "qel/shell/registers/RegisterEditorDlg.h"

class CMultiColumnCombo;
class CReportListCtrl;
class CStatusColorDateCtrl;
class QCheckBox;
class QComboBox;
class QLineEdit;

// Editor of a legal person (template 141) with its activities: one of them must be the
// principal one. The import and export agents (ids 1 and 2) cannot be changed.
class CPersoanaJuridicaDlg : public CRegisterEditorDlg {
    Q_OBJECT
public:
    static constexpr int kCuiMaxLength = 10;

    explicit CPersoanaJuridicaDlg(QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
    void OnSalveaza() override;
    void OnSelecteaza();
    void OnJudetSelEndOk();
    void OnAdauga();
    void OnSterge();

private:
    void Load();
    void FitActivityListToNames();
    void AddActivityRow(int activityId, const std::string& text, bool principal);

    QLineEdit* m_denumire;
    CStatusColorDateCtrl* m_infiintata;
    CStatusColorDateCtrl* m_desfiintata;
    CMultiColumnCombo* m_activitate;
    QCheckBox* m_principal;
    CReportListCtrl* m_activitati;
    QComboBox* m_atribut;
    QLineEdit* m_cui;
    QLineEdit* m_nrRegCom;
    CMultiColumnCombo* m_judet;
    CMultiColumnCombo* m_localitate;
    QLineEdit* m_adresa;
    QLineEdit* m_telefon;
    QLineEdit* m_fax;
    QLineEdit* m_email;
    QLineEdit* m_contact;
    CMultiColumnCombo* m_parinte;
    int m_activitiesChanged = 0;
};
