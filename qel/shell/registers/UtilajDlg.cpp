/*
 * Edits one machine record. OnInitDialog fills the type combo from Tip_Utilaj and, for an existing
 * id, loads the record into the fields. OnSalveaza validates the fields, builds a new
 * CUtilajRecord from them and saves it under the agent's person id.
 */
#include "qel/shell/registers/UtilajDlg.h"

#include "common/records/AppSettings.h"
#include "qel/data/AgentDataAccess.h"
#include "qel/data/ExportedTextLengths.h"
#include "qel/data/ShowMessage.h"
#include "qel/data/UtilajRecord.h"
#include "qel/shell/controls/MultiColumnCombo.h"
#include "qel/shell/controls/NumericEdit.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/dialogs/EditValidation.h"
#include "qel/shell/dialogs/TextLimit.h"

#include <QLineEdit>

namespace {

std::string FormatNumber(double value)
{
    // Fifteen significant digits in 'g' form show 2.5 as "2.5" and 1e20 as "1e+20", with no
    // trailing zeros.
    return QString::number(value, 'g', 15).toStdString();
}

}  // namespace

CUtilajDlg::CUtilajDlg(QWidget* parent)
    : CRegisterEditorDlg(138, "Utilaje", parent)
{
    m_denumire = AddField("Indicativ", new QLineEdit, 1105);
    m_tip = AddField("Tip", new CMultiColumnCombo, 1011);
    m_tip->SetSorted(true);
    m_vechime = AddField("Vechime", new CNumericEdit, 1007);
    m_productivitate = AddField("Productivitate", new CNumericEdit, 1008);
    m_randament = AddField("Randament", new CNumericEdit, 1009);
    LimitText(m_denumire, exported_text::kMachineName);
    ResizeToDialogUnits(220, 130);
}

void CUtilajDlg::OnInitDialog()
{
    CRegisterEditorDlg::OnInitDialog();
    for (int id : {1105, 1007, 1008, 1009, 1011})
        AddRequired(id);
    SetupCombo(*m_tip, true);
    // A failed fill only shows a message, and the editor still opens with an empty type list.
    if (!theDb.FillCombo(m_tip, "Tip_Utilaj", "Denumire", "ID"))
        ShowMessage("Nu am putut incarca nomenclatorul de tipuri de utilaje !");
    if (m_id == -1)
        return;
    CUtilajRecord record;
    record.id = m_id;
    if (!theDb.LoadUtilaj(&record))
        SetLoadFailed();
    // After a failed load these fields still show whatever the record holds.
    SetLimitedText(m_denumire, record.denumire);
    m_vechime->setText(QString::fromStdString(FormatNumber(record.vechime)));
    m_productivitate->setText(QString::fromStdString(FormatNumber(record.productivitate)));
    m_randament->setText(QString::fromStdString(FormatNumber(record.randament)));
    // The type is selected after the combo is filled, so its entry is there to select.
    m_tip->SelectById(record.id_tip);
    UpdateRequiredColors();
}

void CUtilajDlg::OnSalveaza()
{
    if (!ValidateRequired() || !ValidateTextLimits(this))
        return;
    // Each number is read into its member in field order, and the first failure stops the save
    // with nothing written.
    if (!ReadNumberField(this, 1007, m_vechimeValue) ||
        !ReadNumberField(this, 1008, m_productivitateValue) ||
        !ReadNumberField(this, 1009, m_randamentValue))
        return;
    CUtilajRecord record;
    // For a new record the id is -1 here, and the id SaveUtilaj leaves in the record becomes m_id.
    record.id = m_id;
    record.denumire = m_denumire->text().toStdString();
    record.vechime = m_vechimeValue;
    record.productivitate = m_productivitateValue;
    record.randament = m_randamentValue;
    record.id_tip = m_tip->GetSelectedId();
    record.id_persoana = theSettings.agentPersonId;
    if (!theDb.SaveUtilaj(&record))
        return;
    m_id = record.id;
    accept();
}
