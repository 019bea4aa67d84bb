#pragma once

#include "qel/data/SerieAvizRecord.h"
#include "qel/shell/registers/RegisterEditorDlg.h"

class CRangedNumericEdit;
class QLineEdit;

// What the series and justification editors share: the series, the first and last number, and
// one record kept for the dialog's whole life. Saving checks the required fields, that both
// numbers are whole numbers of 0 or more and that the first is not above the last, then hands
// the record to the derived editor.
class CSerieRangeDlg : public CRegisterEditorDlg {
    Q_OBJECT
public:
    CSerieRangeDlg(int templateId, const char* caption, QWidget* parent);

protected:
    void OnInitDialog() override;
    void OnSalveaza() override;

    // Loads the member record (its id set); 1 on success.
    virtual int LoadRecord() = 0;
    // Shows the loaded record's own fields.
    virtual void ShowRecord() {}
    // The checks after the common ones and the fields of the derived editor; 0 stops the save.
    virtual int CompleteRecord() { return 1; }
    // Saves the member record; 1 on success.
    virtual int SaveRecord() = 0;

    CSerieAvizRecord m_record;
    QLineEdit* m_serie;
    CRangedNumericEdit* m_deLa;
    CRangedNumericEdit* m_la;
};
