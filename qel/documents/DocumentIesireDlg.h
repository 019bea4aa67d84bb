#pragma once

#include "qel/data/DocumentIesireRecord.h"
#include "qel/documents/StockDocumentDlg.h"

class CMultiColumnCombo;
class CRangedNumericEdit;
class CStatusColorDateCtrl;
class CStockLinesBlock;
class QLineEdit;

// Editor of an exit document ("Document de iesire", template 164): series, number, date, the
// depot the timber leaves and the species lines.
class CDocumentIesireDlg : public CStockDocumentDlg {
public:
    explicit CDocumentIesireDlg(QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
    // The quantity and percentage fields must hold valid values, although they only serve for
    // adding lines.
    bool CheckControls() override;
    void CopyToRecord() override;
    int SaveRecord() override;
    CRecord& Record() override { return m_record; }

private:
    CDocumentIesireRecord m_record;
    QLineEdit* m_serie;
    CRangedNumericEdit* m_numar;
    CStatusColorDateCtrl* m_data;
    CMultiColumnCombo* m_gestiune;
    CStockLinesBlock* m_lines;
};
