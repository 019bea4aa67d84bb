#pragma once

#include "qel/data/NirRecord.h"
#include "qel/documents/StockDocumentDlg.h"

class CMultiColumnCombo;
class CRangedNumericEdit;
class CStatusColorDateCtrl;
class CStockLinesBlock;
class QLineEdit;

// Editor of an entry note ("Document de intrare (NIR)", template 160): number, date, receiving
// depot, the transport note it came with (series, number, date) and the species lines.
class CNirDlg : public CStockDocumentDlg {
public:
    explicit CNirDlg(QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
    bool CheckControls() override;
    void CopyToRecord() override;
    int SaveRecord() override;
    CRecord& Record() override { return m_record; }

private:
    CNirRecord m_record;
    CRangedNumericEdit* m_numar;
    CStatusColorDateCtrl* m_data;
    CMultiColumnCombo* m_gestiune;
    QLineEdit* m_serieAct;
    CRangedNumericEdit* m_numarAct;
    CStatusColorDateCtrl* m_dataAct;
    CStockLinesBlock* m_lines;
};
