#pragma once

#include "qel/data/AgentDataAccess.h"
#include "qel/documents/acts/PvReprimireRecord.h"
#include "qel/documents/acts/RezultatExploatareNotes.h"
#include "qel/shell/dialogs/DialogEx.h"

class CMultiColumnCombo;
class CReportListCtrl;
class CStatusColorDateCtrl;
class QLineEdit;

// The exploitation result of a handover report ("Rezultatul exploatarii", template 158): the
// transport notes with which the timber left the parcel, each with its species and assortment
// volumes. It works on a copy of the report's notes (see RezultatExploatareNotes); after it
// closes, by whichever button, the caller takes the notes back when IsChanged() says so.
class CRezultatExploatareDlg : public CDialogEx {
public:
    static constexpr int kTemplateId = 158;

    explicit CRezultatExploatareDlg(QWidget* parent = nullptr);
    explicit CRezultatExploatareDlg(CDataAccess& db, QWidget* parent = nullptr);

    // The report's notes, copied in before the dialog runs.
    void SetRows(const RezultatExploatareArray& rows);
    [[nodiscard]] const RezultatExploatareArray& GetRows() const { return m_notes.Notes(); }
    [[nodiscard]] bool IsChanged() const { return m_notes.Changed(); }

    // Runs the initialisation now instead of when the dialog is first shown.
    void EnsureInitialized();

    void OnSortimentSelEnd();
    void OnAdaugaLinie();
    void OnStergeLinie();
    void OnAdaugaAviz();
    void OnStergeAviz();
    void OnAvizSelectionChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void ShowValidationMessage(int x, int y, const std::string& text) override;

private:
    void OnInitDialog();
    void RefillNotes();
    void RefillLines();

    CDataAccess& m_db;
    RezultatExploatareNotes m_notes{{}};
    bool m_initialized = false;

    QLineEdit* m_serie;
    QLineEdit* m_numar;
    CStatusColorDateCtrl* m_data;
    CMultiColumnCombo* m_specie;
    CMultiColumnCombo* m_sortiment;
    QLineEdit* m_volum;
    QLineEdit* m_procent;
    CReportListCtrl* m_linii;
    CReportListCtrl* m_avize;
};
