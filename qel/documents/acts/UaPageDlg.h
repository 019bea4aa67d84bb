#pragma once

#include "qel/documents/acts/CalculPage.h"
#include "qel/documents/acts/QelUaRow.h"

#include <vector>

class CMultiColumnCombo;
class CNumericEdit;
class CReportListCtrl;
class QLineEdit;

// "UA-uri" (template 184): the management units of the act, a working copy of its UA rows.
class CUaPageDlg : public CCalculPage {
public:
    CUaPageDlg(CCalculQelDlg& owner, int upId, int manual);

    [[nodiscard]] std::vector<QelUaRow>& Rows() { return m_rows; }
    // The selected UA row, or null.
    [[nodiscard]] QelUaRow* SelectedUa();
    [[nodiscard]] int SelectedIndex() const { return m_selected; }
    void FillList();

    void OnAdaugaUa();
    void OnModificaUa();
    void OnStergeUa();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnUaChosen();
    void OnListSelection();
    void ReadFields(QelUaRow& row) const;
    // panta_g of the UA in TIP_UA.
    [[nodiscard]] double SlopeOf(int uaId) const;
    void TakeCode(QelUaRow& row) const;

    std::vector<QelUaRow> m_rows;
    int m_selected = -1;
    // The UA whose surface and slope the fields were last filled with: leaving the UA combo
    // without choosing another one keeps what was typed over them.
    int m_uaShown = -1;
    int m_upId;
    int m_manual;
    bool m_filling = false;

    CMultiColumnCombo* m_ua;
    CMultiColumnCombo* m_tipArboret;
    CNumericEdit* m_suprafata;
    QLineEdit* m_panta;
    CNumericEdit* m_suprafataRegenerare;
    CNumericEdit* m_procentRegenerare;
    CNumericEdit* m_inaltime;
    QLineEdit* m_compozitie;
    CReportListCtrl* m_list;
};
