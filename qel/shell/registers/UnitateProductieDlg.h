#pragma once

#include "qel/data/UpRow.h"
#include "qel/shell/registers/RegisterEditorDlg.h"

class CDataAccess;
class CNumericEdit;
class CReportListCtrl;
class QLineEdit;

// Edits one production unit of a property deed with its management units (template 150). The
// caller copies a UpRow in before exec() and reads it back after IdOk. UAs removed here that
// were stored go to the row's removed UA ids; an act that uses a UA keeps it.
class CUnitateProductieDlg : public CRegisterEditorDlg {
    Q_OBJECT
public:
    // `db` answers whether an act uses a UA.
    explicit CUnitateProductieDlg(QWidget* parent = nullptr);
    CUnitateProductieDlg(CDataAccess& db, QWidget* parent);

    void SetRow(const UpRow& row) { m_row = row; }
    [[nodiscard]] const UpRow& GetRow() const { return m_row; }

protected:
    void OnInitDialog() override;
    void OnSalveaza() override;
    void OnAdauga();
    void OnModifica();
    void OnSterge();
    void OnUaSelected();

private:
    // Rebuilds the UA list from the row and shows the row's UP number and name.
    void Refill();
    void TakeUpFields();
    // The UA fields, checked and read; false after a message.
    [[nodiscard]] bool ReadUaFields(UaRow& ua);
    void ShowUaRow(int row, const UaRow& ua);

    CDataAccess& m_db;
    UpRow m_row;
    QLineEdit* m_nrUp;
    QLineEdit* m_denumire;
    QLineEdit* m_cod;
    CNumericEdit* m_suprafata;
    CNumericEdit* m_panta;
    CReportListCtrl* m_uas;
};
