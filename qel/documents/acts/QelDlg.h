#pragma once

#include "qel/documents/acts/QelRecord.h"
#include "qel/shell/dialogs/DialogEx.h"

#include <string>

class CDataAccess;
class CMultiColumnCombo;
class CNumericEdit;
class CRangedNumericEdit;
class CReportListCtrl;
class CStatusColorDateCtrl;
class QLineEdit;
class QPushButton;

// Editor of one forestry act ("Act de qeluire", template 155): the header, read-only lists of
// the act's management units and species, and "&Descriere arboret", which opens the volume
// calculation. The act list sets the id, the mode (0 modify, 1 verify, 2 add), the automatic
// flag of a new act and the state text before it runs the dialog, and reads the id back.
class CQelDlg : public CDialogEx {
public:
    // The act is loaded and saved through the program's data access, or through the one given.
    explicit CQelDlg(QWidget* parent = nullptr);
    CQelDlg(QWidget* parent, CDataAccess& db);

    void SetId(int id) { m_id = id; }
    [[nodiscard]] int GetId() const { return m_id; }
    void SetMode(int mode) { m_mode = mode; }
    void SetAutomat(int automat) { m_automat = automat; }
    [[nodiscard]] int GetAutomat() const { return m_automat; }
    void SetStare(const std::string& stare) { m_stare = stare; }
    // Set by the calculation dialog once the growth procedure has run: the act is loaded again.
    void SetReload(int reload) { m_reload = reload; }
    [[nodiscard]] CQelRecord& Record() { return m_record; }

    // Runs the initialisation now instead of when the dialog is first shown.
    void EnsureInitialized();

    // Stores the act through the data access; an act in a read-only state is not stored and
    // counts as saved. 1 when saved.
    int Save(int showMessage, int mode);
    void UpdateControlStates();
    void Load();
    void RefillLists();
    void BuildUaRows();

    void OnSalveaza();
    void OnDescriereArboret();

protected:
    void showEvent(QShowEvent* event) override;
    void ShowValidationMessage(int x, int y, const std::string& text) override;

private:
    void OnInitDialog();
    void FillHammers();
    // The record's number, dates, year, damage figures and name into their fields.
    void ShowFields();
    void FillUp();
    void OnSelecteaza();

    CDataAccess& m_db;
    CQelRecord m_record;
    int m_automat = 0;
    int m_id = -1;
    int m_mode = 0;
    std::string m_stare;
    int m_reload = 0;
    bool m_initialized = false;

    CMultiColumnCombo* m_unitateSilvica;
    QLineEdit* m_numar;
    QLineEdit* m_denumire;
    CMultiColumnCombo* m_fisa;
    QPushButton* m_selecteaza;
    CMultiColumnCombo* m_up;
    CStatusColorDateCtrl* m_data;
    CMultiColumnCombo* m_tratament;
    CStatusColorDateCtrl* m_dataInventariere;
    CRangedNumericEdit* m_an;
    CMultiColumnCombo* m_natura;
    CMultiColumnCombo* m_procedeu;
    CMultiColumnCombo* m_tehnologie;
    CMultiColumnCombo* m_ciocanRotund;
    CMultiColumnCombo* m_ciocanPatrat;
    CNumericEdit* m_stancarii;
    CRangedNumericEdit* m_nrPutregaiosi;
    CNumericEdit* m_volumPutregaiosi;
    CRangedNumericEdit* m_nrIescarii;
    CNumericEdit* m_volumIescarii;
    CReportListCtrl* m_uaList;
    CReportListCtrl* m_speciiList;
    QPushButton* m_volumeUnitare;
    QPushButton* m_salveaza;
};
