#pragma once

#include "qel/documents/acts/CalculPage.h"
#include "qel/documents/acts/QelSpecieRow.h"

class CMultiColumnCombo;
class CNumericEdit;
class CRangedNumericEdit;
class CReportListCtrl;

// "Specii" (template 182): the species of the UA selected on the UA page, with their measured
// and computed values.
class CSpeciiPageDlg : public CCalculPage {
public:
    CSpeciiPageDlg(CCalculQelDlg& owner, int manual);

    // The selected species of the selected UA, or null.
    [[nodiscard]] QelSpecieRow* SelectedSpecie();
    void ClearSelection();
    void Refresh();

    void OnAdaugaSpecie();
    void OnModificaSpecie();
    void OnStergeSpecie();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillList();
    void OnListSelection();
    void ShowSpecie(const QelSpecieRow& row);
    // False (with the message shown) for a manual species without trees.
    bool ReadFields(QelSpecieRow& row);

    int m_selected = -1;
    // The UA row the species selection belongs to.
    int m_selectedUa = -1;
    int m_manual;
    bool m_filling = false;

    CMultiColumnCombo* m_specie;
    CNumericEdit* m_diametru;
    CNumericEdit* m_diametruCalculat;
    CNumericEdit* m_inaltime;
    CNumericEdit* m_inaltimeCalculata;
    CRangedNumericEdit* m_varsta;
    CNumericEdit* m_volumMediu;
    CNumericEdit* m_nrArbori;
    CNumericEdit* m_crestere;
    CReportListCtrl* m_list;
};
