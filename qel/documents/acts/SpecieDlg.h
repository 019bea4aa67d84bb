#pragma once

#include "common/records/SpecieRow.h"
#include "qel/documents/acts/SpecieRowLines.h"
#include "qel/shell/dialogs/DialogEx.h"

class CDataAccess;
class CReportListCtrl;
class CTreeCtrl;
class QLineEdit;

// Editor of one species line ("Specie", template 153): the species chosen in the species tree
// (1026), assortment lines chosen in the assortment tree (1027) with their quantity (1109),
// listed in 1000. Once the line holds an assortment, the species tree stays on its species.
// "&Salveaza" ends with OK after the required-field test; the caller reads the line back.
class CSpecieDlg : public CDialogEx {
    Q_OBJECT
public:
    explicit CSpecieDlg(QWidget* parent = nullptr);
    // The same dialog on another data access (the program passes its one).
    explicit CSpecieDlg(CDataAccess& db, QWidget* parent = nullptr);

    void SetRow(const SpecieRow& row);
    [[nodiscard]] const SpecieRow& GetRow() const { return m_lines.Row(); }

    // Runs the initialisation now instead of when the dialog is first shown.
    void EnsureInitialized();

    void ShowValidationMessage(int x, int y, const std::string& text) override;

    void OnAdauga();
    void OnSterge();
    void OnSalveaza();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnInitDialog();
    void Refill();
    void OnLineSelected(int row);
    void OnSpecieChanged();

    CDataAccess& m_db;
    SpecieRowLines m_lines;
    bool m_initialized = false;

    CTreeCtrl* m_specii;
    CTreeCtrl* m_sortimente;
    QLineEdit* m_cantitate;
    CReportListCtrl* m_list;
};
