#pragma once

#include "qel/data/StocRecord.h"
#include "qel/documents/StockDocumentDlg.h"

class CMultiColumnCombo;
class CRangedNumericEdit;
class CStockLinesBlock;

// Editor of a monthly stock statement of a depot ("Stocuri", template 166): year, month, depot
// and the quantities per species and assortment.
class CStocuriDlg : public CStockDocumentDlg {
public:
    explicit CStocuriDlg(QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
    bool CheckControls() override;
    void CopyToRecord() override;
    int SaveRecord() override;
    CRecord& Record() override { return m_record; }

private:
    CStocRecord m_record;
    CRangedNumericEdit* m_an;
    CRangedNumericEdit* m_luna;
    CMultiColumnCombo* m_gestiune;
    CStockLinesBlock* m_lines;
};
