#pragma once

#include "qel/data/AgentDataAccess.h"
#include "qel/data/DataAccess.h"
#include "qel/documents/acts/AutorizatieRecord.h"
#include "qel/shell/dialogs/DialogEx.h"

#include <string>
#include <vector>

class CMultiColumnCombo;
class CReportListCtrl;
class CStatusColorDateCtrl;
class QLineEdit;
class QPushButton;

// Editor of the exploitation authorisation of one act ("Autorizatie de Exploatare", template
// 156): the authorised unit, its representative, the preparation, exploitation and handover
// dates, the technology and access roads, and the extension notes, which are added, removed and
// approved in memory and stored with the next save. Load, save and approval go through the
// data-access object it is given.
class CAutorizatieDlg : public CDialogEx {
public:
    static constexpr int kTemplateId = 156;

    explicit CAutorizatieDlg(QWidget* parent = nullptr, CDataAccess& db = theDb);

    // Runs the editor modally for the act, with its zoom starting at the mouse position: the act
    // list's "Au&toriz. Expl".
    static void RunForAct(QWidget* parent, int actId);

    // The act list sets the act id before the dialog runs.
    [[nodiscard]] CAutorizatieRecord& Record() { return m_record; }

    // Runs the initialisation now instead of when the dialog is first shown.
    void EnsureInitialized();

    // Loads the record and shows it: combos, texts, dates, notes and the buttons of its state.
    void Load();

    void OnAdauga();
    void OnSterge();
    void OnAprobaNota();
    void OnSelecteazaUnitate();
    void OnSelecteazaPersoana();
    void OnSalveaza();
    void OnAproba();

protected:
    void showEvent(QShowEvent* event) override;
    void ShowValidationMessage(int x, int y, const std::string& text) override;

private:
    void OnInitDialog();
    void FillCombos();
    void RefillNotes();
    void SetButtonsByState();
    void ReadControls();
    // The index of the note in the first selected row; -1 without a selection.
    [[nodiscard]] int SelectedNota() const;

    CDataAccess& m_db;
    CAutorizatieRecord m_record;
    // The Denumire of each document state, read once at initialisation.
    std::vector<IdText> m_stari;
    bool m_initialized = false;

    QLineEdit* m_numar;
    CStatusColorDateCtrl* m_data;
    CMultiColumnCombo* m_unitate;
    QLineEdit* m_reprezentant;
    CStatusColorDateCtrl* m_dataPredare;
    CStatusColorDateCtrl* m_pregatireDeLa;
    CStatusColorDateCtrl* m_pregatirePinaLa;
    CStatusColorDateCtrl* m_exploatareDeLa;
    CStatusColorDateCtrl* m_exploatarePinaLa;
    CStatusColorDateCtrl* m_exploatare2DeLa;
    CStatusColorDateCtrl* m_exploatare2PinaLa;
    CStatusColorDateCtrl* m_dataReprimire;
    CMultiColumnCombo* m_tehnologie;
    QLineEdit* m_caiAcces;
    CStatusColorDateCtrl* m_notaDeLa;
    CStatusColorDateCtrl* m_notaPinaLa;
    CMultiColumnCombo* m_cauza;
    CMultiColumnCombo* m_persoana;
    CReportListCtrl* m_note;
    QPushButton* m_aproba;
    QPushButton* m_listeaza;
};
