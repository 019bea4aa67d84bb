/*
 * Edits one legal person and its list of activities. The constructor builds the identity fields
 * and an activity group: combo, principal checkbox, add and remove buttons, and the list.
 * OnInitDialog fills the reference combos, sizes the list to the activity names, and loads when
 * m_id is not -1. OnAdauga and OnSterge change only the list and set m_activitiesChanged.
 * OnSalveaza sends the activities only for a new person or after such a change, and then requires
 * one principal row. In the list, each row's data holds the activity id and column 1 holds
 * "PRINCIPAL" or is empty.
 */
#include "qel/shell/registers/PersoanaJuridicaDlg.h"

#include "common/records/PersoanaJuridicaRecord.h"
#include "qel/data/AgentDataAccess.h"
#include "qel/data/ExportedTextLengths.h"
#include "qel/data/ShowMessage.h"
#include "qel/shell/controls/MultiColumnCombo.h"
#include "qel/shell/controls/ReportListCtrl.h"
#include "qel/shell/controls/StatusColorDateCtrl.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/dialogs/ListLookups.h"
#include "qel/shell/dialogs/NumberField.h"
#include "qel/shell/dialogs/TextLimit.h"
#include "qel/shell/registers/PersonFields.h"
#include "qel/shell/registers/ReferenceCombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

using namespace person_fields;

namespace {

// Text shown in column 1 of the activity row that is the principal one.
constexpr char kPrincipal[] = "PRINCIPAL";
// The two attribute choices. Only "RO" is stored; " - " is saved as an empty attribute, and Load
// maps an empty one back to index 1.
constexpr char kAttributeRo[] = "RO";
constexpr char kAttributeNone[] = " - ";

}  // namespace

CPersoanaJuridicaDlg::CPersoanaJuridicaDlg(QWidget* parent)
    : CRegisterEditorDlg(141, "Persoane Juridice", parent)
{
    m_denumire = AddField("Denumire", new QLineEdit, 1105);
    m_infiintata = AddField("Infiintata", new CStatusColorDateCtrl, 1016);
    m_desfiintata = AddField("Desfiintata", new CStatusColorDateCtrl, 1019);
    for (CStatusColorDateCtrl* date : {m_infiintata, m_desfiintata}) {
        date->SetShowNone(true);
        date->SetChecked(false);
    }

    // The activities: the one to add, whether it is the principal one, and the list.
    auto* group = new QGroupBox(QStringLiteral("Obiecte de activitate"));
    auto* grid = new QGridLayout(group);
    m_activitate = SetCtrlId(new CMultiColumnCombo(group), 1062);
    m_principal = SetCtrlId(new QCheckBox(QStringLiteral("Obiect principal de activitate"), group), 1030);
    QPushButton* add = MakeButton(1004, "Adauga");
    QPushButton* remove = MakeButton(1006, "Sterge");
    m_activitati = SetCtrlId(new CReportListCtrl(group), 1000);
    add->setParent(group);
    remove->setParent(group);
    grid->addWidget(SetCtrlId(new QLabel(QStringLiteral("Obiect Activitate"), group), -1), 0, 0);
    grid->addWidget(m_activitate, 0, 1);
    grid->addWidget(add, 0, 2);
    grid->addWidget(m_principal, 1, 1);
    grid->addWidget(remove, 1, 2);
    // The list spans all three columns of row 2. Column 1 stretches, so the activity combo and
    // checkbox take the extra width.
    grid->addWidget(m_activitati, 2, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    m_activitati->setMinimumHeight(90);
    AddWide(group);

    m_atribut = AddField("CUI", new QComboBox, 1018);
    m_atribut->addItem(QString::fromUtf8(kAttributeRo));
    m_atribut->addItem(QString::fromUtf8(kAttributeNone));
    // A new person starts with no attribute chosen, and 1018 is among the required ids set in
    // OnInitDialog.
    m_atribut->setCurrentIndex(-1);
    // Wide enough for "RO" plus 48 extra pixels.
    m_atribut->setMinimumWidth(m_atribut->fontMetrics().horizontalAdvance(QStringLiteral("RO")) + 48);
    m_cui = SetCtrlId(new QLineEdit, 1106);
    LimitText(m_cui, kCuiMaxLength);
    // The CUI edit sits in the same row as the attribute combo, after it.
    AddBesideLast(m_cui, 1);
    m_nrRegCom = AddField("NrRegCom", new QLineEdit, 1063);
    m_judet = AddField("Judet", new CMultiColumnCombo, 1011);
    m_localitate = AddField("Localitate", new CMultiColumnCombo, 1012);
    m_adresa = AddField("Adresa", new QLineEdit, 1008);
    m_telefon = AddField("Telefon", new QLineEdit, 1013);
    m_fax = AddField("Fax", new QLineEdit, 1014);
    m_email = AddField("E-mail", new QLineEdit, 1015);
    m_contact = AddField("Persoana Contact", new QLineEdit, 1009);
    m_parinte = AddField("PJ Ierarhic Superioara", new CMultiColumnCombo, 1017);
    QPushButton* pick = MakeButton(3, "Selecteaza");
    AddBesideLast(pick);
    LimitText(m_denumire, exported_text::kPersonName);
    LimitText(m_nrRegCom, exported_text::kRegistryNumber);
    LimitText(m_adresa, exported_text::kAddress);
    LimitText(m_telefon, exported_text::kPhone);
    LimitText(m_fax, exported_text::kPhone);
    LimitText(m_email, exported_text::kEmail);
    LimitText(m_contact, exported_text::kContactPerson);

    // The tab order follows the control table: the activity block first, then the identity.
    setTabOrder(m_desfiintata, m_activitate);
    setTabOrder(m_activitate, m_principal);
    setTabOrder(m_principal, add);
    setTabOrder(add, remove);
    setTabOrder(remove, m_activitati);
    setTabOrder(m_activitati, m_atribut);

    connect(add, &QPushButton::clicked, this, [this] { OnAdauga(); });
    connect(remove, &QPushButton::clicked, this, [this] { OnSterge(); });
    connect(pick, &QPushButton::clicked, this, [this] { OnSelecteaza(); });
    OnSelEndOk(m_judet, this, [this] { OnJudetSelEndOk(); });
    ResizeToDialogUnits(300, 330);
}

void CPersoanaJuridicaDlg::OnInitDialog()
{
    CRegisterEditorDlg::OnInitDialog();
    // Required: county 1011, locality 1012, name 1105, attribute 1018 and CUI 1106. Here 1019 is
    // the closing date, not the county.
    for (int id : {1011, 1012, 1105, 1018, 1106})
        AddRequired(id);
    m_activitati->SetColumns({"Obiect de Activitate", "Principal"});
    m_activitati->SetColumnWidths({150, 70});
    m_activitati->SetGridLines(true);
    // Several rows can be selected, but OnSterge removes only the first selected one.
    m_activitati->SetSingleSelection(false);
    SetupCombo(*m_judet, true);
    SetupCombo(*m_localitate, true);
    SetupCombo(*m_activitate, false);
    SetupCombo(*m_parinte, false);
    if (!theDb.FillCombo(m_judet, "Tip_Judet", "Denumire", "ID"))
        ShowMessage("Nu am putut incarca nomenclatorul de judete !");
    if (!theDb.FillCombo(m_activitate, "Tip_Obiect_Activitate", "Denumire", "ID"))
        ShowMessage("Nu am putut incarca nomenclatorul obiecte de activitate !");
    // This must follow the activity fill because it measures the combo's entries. An empty or
    // failed fill gives a names width of 0.
    FitActivityListToNames();
    if (!theDb.FillComboByKey(m_parinte, "Tip_Persoana_FJ", "Denumire", "ID", "tip_persoana", 0))
        ShowMessage("Nu am putut incarca persoanele juridice !");
    if (m_id != -1)
        Load();
}

void CPersoanaJuridicaDlg::FitActivityListToNames()
{
    // Wide enough for the longest activity beside "Principal", so that no name is cut and the
    // principal mark stays in view; the editor widens with its list.
    int names = 0;
    // Only the first text of each entry is measured, since that is the text AddActivityRow puts in
    // column 0.
    for (const ComboEntry& entry : m_activitate->State().Entries())
        if (!entry.texts.empty())
            names = std::max(names, m_activitati->CellTextWidth(entry.texts.front()));
    const int scrollBar =
        m_activitati->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_activitati);
    // Example: a longest name of 200 px, column 1 at 70, a frame of 1 and a scroll bar of 16 give
    // a minimum of 200 + 70 + 2 + 16 = 288 px.
    m_activitati->setMinimumWidth(names + m_activitati->columnWidth(1) +
                                  2 * m_activitati->frameWidth() + scrollBar);
}

// The row data carries the activity id, which the duplicate, principal and save lookups read back.
// FinishFill runs after each single row.
void CPersoanaJuridicaDlg::AddActivityRow(int activityId, const std::string& text, bool principal)
{
    const int row = m_activitati->AddRow(text);
    m_activitati->SetCellText(row, 1, principal ? kPrincipal : "");
    m_activitati->SetRowData(row, activityId);
    m_activitati->FinishFill();
}

void CPersoanaJuridicaDlg::Load()
{
    CPersoanaJuridicaRecord record;
    record.id = m_id;
    // A failed load is flagged, but the controls are still filled from the record as it stands.
    if (!theDb.LoadPersoanaJuridica(&record))
        SetLoadFailed();
    SetLimitedText(m_denumire, record.denumire);
    if (record.data_infiintare.IsValid())
        m_infiintata->SetTime(record.data_infiintare);
    if (record.data_desfiintare.IsValid())
        m_desfiintata->SetTime(record.data_desfiintare);
    // Stored texts longer than their limits are shown whole; saving then asks to shorten them.
    SetLimitedText(m_cui, record.cf_cnp_numar);
    SetLimitedText(m_nrRegCom, record.nr_registru);
    SetLimitedText(m_adresa, record.adresa);
    SetLimitedText(m_telefon, record.telefon);
    SetLimitedText(m_fax, record.fax);
    SetLimitedText(m_email, record.email);
    SetLimitedText(m_contact, record.persoana_contact);
    m_judet->SelectById(record.id_tip_judet);
    // The county is selected and its localities refilled before the locality is selected, so the
    // stored locality is searched in the right list.
    FillLocalities(*m_judet, *m_localitate);
    m_localitate->SelectById(record.id_tip_localitate);
    m_parinte->SelectById(record.id_parinte);
    // An empty stored attribute was saved from " - ": show it so, so that a later save keeps it
    // empty instead of turning it into "RO".
    if (record.cf_atribut.empty()) {
        m_atribut->setCurrentIndex(1);
    } else {
        for (int i = 0; i < m_atribut->count(); ++i)
            if (m_atribut->itemText(i).toStdString().starts_with(record.cf_atribut)) {
                m_atribut->setCurrentIndex(i);
                break;
            }
    }
    // Each stored activity gets a row with its combo text, and only the one equal to
    // id_activitate_principala is marked. Loading does not set m_activitiesChanged, so an unedited
    // list is not resent.
    for (unsigned id : record.activitati) {
        const int activityId = static_cast<int>(id);
        AddActivityRow(activityId, EntryText(*m_activitate, activityId),
                       activityId == record.id_activitate_principala);
    }
    UpdateRequiredColors();
}

void CPersoanaJuridicaDlg::OnJudetSelEndOk()
{
    FillLocalities(*m_judet, *m_localitate);
}

void CPersoanaJuridicaDlg::OnSelecteaza()
{
    PickLegalPerson(this, *m_parinte);
}

void CPersoanaJuridicaDlg::OnAdauga()
{
    // Ids below 1, including -1 for no selection, add nothing.
    const int activityId = m_activitate->GetSelectedId();
    if (activityId < 1)
        return;
    int principalSeen = 0;
    const int listed = FindItemDataOrPrincipal(*m_activitati, activityId, principalSeen);
    const bool principal = m_principal->isChecked();
    // The principal clash is checked before the duplicate test. Asking for a second principal is
    // therefore reported even when that activity is already listed; an already listed activity is
    // otherwise ignored silently.
    if (principal && principalSeen) {
        ShowMessage("Este deja setat un obiect de activitate !");
        return;
    }
    if (listed)
        return;
    AddActivityRow(activityId, EntryText(*m_activitate, activityId), principal);
    // Marks the list as changed so that OnSalveaza collects and sends it.
    m_activitiesChanged = 1;
}

void CPersoanaJuridicaDlg::OnSterge()
{
    // Removing the principal row leaves the list without one, which the next save refuses.
    const int row = m_activitati->GetFirstSelectedRow();
    if (row < 0)
        return;
    m_activitati->DeleteRows(row, 1);
    m_activitiesChanged = 1;
}

void CPersoanaJuridicaDlg::OnSalveaza()
{
    if (!ValidateRequired() || !ValidateTextLimits(this))
        return;
    // The fiscal code is stored as a number: a text that is not one is refused rather than cut
    // to its leading digits.
    const std::optional<std::string> cui = ReadCodeField(*m_cui);
    if (!cui)
        return;
    // Field validation runs before this check, so invalid fields are reported first, even for ids
    // 1 and 2.
    if (m_id == 1 || m_id == 2) {
        ShowMessage("Agentii de Import / Export nu se pot modifica !");
        return;
    }
    CPersoanaJuridicaRecord record;
    record.id = m_id;
    // For a stored person whose list was not touched, nothing is collected, and the record keeps
    // its default activity fields.
    if (m_id == -1 || m_activitiesChanged) {
        std::vector<unsigned> activities;
        int principalId = -1;
        CollectItemDataAndPrincipal(activities, *m_activitati, principalId);
        // principalId stays -1 when no row is marked principal, which includes an empty list.
        if (principalId == -1) {
            ShowMessage("Nu aveti inca definit un obiect de activitate principal !");
            return;
        }
        record.activitati = std::move(activities);
        record.id_activitate_principala = principalId;
    }
    record.denumire = Text(m_denumire);
    record.data_infiintare = m_infiintata->GetTime();
    record.data_desfiintare = m_desfiintata->GetTime();
    record.id_parinte = m_parinte->GetSelectedId();
    record.id_tip_judet = m_judet->GetSelectedId();
    record.id_tip_localitate = m_localitate->GetSelectedId();
    record.adresa = Text(m_adresa);
    // Only the exact text "RO" is stored; " - " or anything else becomes empty.
    record.cf_atribut = m_atribut->currentText().toStdString() == kAttributeRo ? kAttributeRo : "";
    record.cf_cnp_numar = *cui;
    record.nr_registru = Text(m_nrRegCom);
    record.telefon = Text(m_telefon);
    record.fax = Text(m_fax);
    record.email = Text(m_email);
    record.persoana_contact = Text(m_contact);
    // An m_id of -1 inserts, anything else updates. A zero result keeps the dialog open, and
    // m_activitiesChanged stays set for the next try.
    const int saved = m_id == -1 ? theDb.InsertPersoanaJuridica(&record, 0)
                                 : theDb.UpdatePersoanaJuridica(&record);
    if (!saved)
        return;
    m_id = record.id;
    accept();
}
