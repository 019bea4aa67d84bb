#pragma once

#include "common/records/SpecieRow.h"
#include "qel/documents/StockDocumentDlg.h"
#include "qel/documents/acts/PvRetinereRecord.h"

class CDataAccess;
class CMultiColumnCombo;
class CStatusColorDateCtrl;
class CStockLinesBlock;
class QLineEdit;
class QPlainTextEdit;

// Editor of a retention or confiscation report ("Proces Verbal de Retinere / Confiscare",
// template 152): number, date, county, the legal person that made the retention, control type,
// retention kind, description and the species lines. It keeps its values in its controls and
// builds a CPvRetinereRecord only for the load and for each save; the lines go into the saved
// record only when they were changed since the opening.
class CPvRetinereDlg : public CStockDocumentDlg {
public:
    explicit CPvRetinereDlg(QWidget* parent = nullptr);
    // The same editor on another data access (the program passes its one).
    explicit CPvRetinereDlg(CDataAccess& db, QWidget* parent = nullptr);

    // "Selecteaza" (1023): a legal person picked from its register.
    void OnSelecteaza();

protected:
    void OnInitDialog() override;
    bool CheckControls() override;
    void CopyToRecord() override;
    int SaveRecord() override;
    CRecord& Record() override { return m_record; }

private:
    void FillCombos();
    void Load();

    CDataAccess& m_db;
    int m_state = -1;
    bool m_linesChanged = false;
    SpecieArray m_lines;
    // The record of the current save.
    CPvRetinereRecord m_record;

    QLineEdit* m_numar;
    CStatusColorDateCtrl* m_data;
    CMultiColumnCombo* m_judet;
    CMultiColumnCombo* m_persoana;
    CMultiColumnCombo* m_control;
    CMultiColumnCombo* m_tipRetinere;
    QPlainTextEdit* m_descriere;
    CStockLinesBlock* m_block;
};

// The editor as the retention list opens it (Adauga on -1, Modifica on the row's id), with its
// zoom starting at the mouse position; the saved report's id, or the id given when nothing was
// saved.
int RunPvRetinereEditor(QWidget* parent, int id);
