/*
 * Justification editor built on the series-range editor. It adds one required kind combo, filled
 * from the Tip_Justificari_Avize lookup, and supplies the load, show, complete and save steps as
 * overrides of the base's virtual methods. CompleteRecord accepts a range only when exactly one
 * declared range matches it, and only then copies the selected kind into m_record.
 */
#include "qel/shell/registers/JustificariDlg.h"

#include "qel/data/AgentDataAccess.h"
#include "qel/data/ShowMessage.h"
#include "qel/shell/controls/MultiColumnCombo.h"
#include "qel/shell/registers/SerieRangeChecks.h"

CJustificariDlg::CJustificariDlg(QWidget* parent)
    : CSerieRangeDlg(170, "Justificari", parent)
{
    m_tip = AddField("Justificare", new CMultiColumnCombo, 1011);
    m_tip->SetSorted(true);
    ResizeToDialogUnits(220, 110);
}

void CJustificariDlg::OnInitDialog()
{
    // The kinds are there before the loaded record selects its own.
    SetupCombo(*m_tip, true);
    if (!theDb.FillCombo(m_tip, "Tip_Justificari_Avize", "Denumire", "ID"))
        ShowMessage("Nu am putut incarca nomenclatorul de justificari !");
    AddRequired(1011);
    // The base initialisation runs last, after the combo is filled and 1011 is marked required.
    CSerieRangeDlg::OnInitDialog();
}

int CJustificariDlg::LoadRecord()
{
    return theDb.LoadJustificare(&m_record);
}

void CJustificariDlg::ShowRecord()
{
    m_tip->SelectById(m_record.id_tip);
}

int CJustificariDlg::CompleteRecord()
{
    // The declared-range count is looked up with the record's series and its start and end
    // numbers.
    const int count = theDb.SelectCount(
        serie_range::kDeclaredCountSql,
        serie_range::DeclaredCountValues(m_record.serie, m_record.numar_inceput,
                                         m_record.numar_sfarsit));
    // Both no match and more than one match refuse with the same message; returning 0 leaves
    // id_tip as it was.
    if (count != 1) {
        ShowMessage(serie_range::kNotDeclaredMessage);
        return 0;
    }
    // GetSelectedId gives -1 when no kind is chosen.
    m_record.id_tip = m_tip->GetSelectedId();
    return 1;
}

int CJustificariDlg::SaveRecord()
{
    return theDb.SaveJustificare(&m_record);
}
