/*
 * Edits one hammer record. The constructor builds the kind combo and the length-limited mark edit.
 * OnInitDialog fills the kinds and, for an existing id, loads the record into the form. OnSalveaza
 * checks the required fields and the text limit, saves, and closes the dialog.
 */
#include "qel/shell/registers/CiocanDlg.h"

#include "common/records/AppSettings.h"
#include "qel/data/AgentDataAccess.h"
#include "qel/data/ExportedTextLengths.h"
#include "qel/data/CiocanRecord.h"
#include "qel/data/ShowMessage.h"
#include "qel/shell/controls/MultiColumnCombo.h"
#include "qel/shell/dialogs/TextLimit.h"

#include <QLineEdit>

CCiocanDlg::CCiocanDlg(QWidget* parent)
    : CRegisterEditorDlg(137, "Ciocane de Marcaj", parent)
{
    m_tip = AddField("Tip", new CMultiColumnCombo, 1011);
    m_tip->SetSorted(true);
    m_indicativ = AddField("Numar", new QLineEdit, 1105);
    LimitText(m_indicativ, exported_text::kHammerMark);
    ResizeToDialogUnits(220, 80);
}

void CCiocanDlg::OnInitDialog()
{
    CRegisterEditorDlg::OnInitDialog();
    AddRequired(1105);
    AddRequired(1011);
    SetupCombo(*m_tip, true);
    if (!theDb.FillCombo(m_tip, "Tip_Ciocan_Fel", "Denumire", "ID"))
        ShowMessage("Nu am putut incarca nomenclatorul de tipuri de ciocane !");
    // An id of -1 is a new record, and the form stays empty.
    if (m_id == -1)
        return;
    CCiocanRecord record;
    record.id = m_id;
    if (!theDb.LoadCiocan(&record))
        SetLoadFailed();
    // SetLimitedText shows a stored mark whole even when it is longer than the limit, so the save
    // check below can ask for it to be shortened.
    SetLimitedText(m_indicativ, record.indicativ);
    m_tip->SelectById(record.id_tip);
    UpdateRequiredColors();
}

void CCiocanDlg::OnSalveaza()
{
    // Nothing is saved while a required field is empty or the mark is longer than its limit.
    if (!ValidateRequired() || !ValidateTextLimits(this))
        return;
    CCiocanRecord record;
    record.id = m_id;
    record.indicativ = m_indicativ->text().toStdString();
    record.id_tip = m_tip->GetSelectedId();
    record.id_persoana = theSettings.agentPersonId;
    if (!theDb.SaveCiocan(&record))
        return;
    // The record's id after the save is kept, so the caller can read it once the dialog is
    // accepted.
    m_id = record.id;
    accept();
}
