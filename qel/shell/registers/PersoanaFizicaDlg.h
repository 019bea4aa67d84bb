#pragma once

#include "qel/shell/registers/RegisterEditorDlg.h"

class CMultiColumnCombo;
class CStatusColorDateCtrl;
class QLineEdit;

// Editor of a natural person (template 140): name, personal code, identity card, date, county
// and locality, contact data, employer (a legal person, also picked from the legal-person list)
// and function.
class CPersoanaFizicaDlg : public CRegisterEditorDlg {
    Q_OBJECT
public:
    explicit CPersoanaFizicaDlg(QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
    void OnSalveaza() override;
    void OnSelecteaza();
    void OnJudetSelEndOk();

private:
    void Load();

    QLineEdit* m_denumire;
    QLineEdit* m_cnp;
    QLineEdit* m_biSerie;
    QLineEdit* m_biNumar;
    CStatusColorDateCtrl* m_data;
    CMultiColumnCombo* m_judet;
    CMultiColumnCombo* m_localitate;
    QLineEdit* m_adresa;
    QLineEdit* m_telefon;
    QLineEdit* m_fax;
    QLineEdit* m_email;
    CMultiColumnCombo* m_angajator;
    CMultiColumnCombo* m_functie;
};
