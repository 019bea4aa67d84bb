/*
 * Edits one natural person. The constructor lays out the fields with their control ids.
 * OnInitDialog marks the required ids, fills the county, function and employer combos, and loads
 * the record when m_id is not -1. OnSalveaza validates the fields, converts the two code fields,
 * then inserts or updates. The county combo drives the locality combo: picking a county, and also
 * Load, refills the localities before one is selected. An m_id of -1 means a new person; a
 * successful save copies the record's id back into m_id before accepting.
 */
#include "qel/shell/registers/PersoanaFizicaDlg.h"

#include "qel/data/AgentDataAccess.h"
#include "qel/data/ExportedTextLengths.h"
#include "qel/data/PersoanaFizicaRecord.h"
#include "qel/data/ShowMessage.h"
#include "qel/shell/controls/MultiColumnCombo.h"
#include "qel/shell/controls/StatusColorDateCtrl.h"
#include "qel/shell/dialogs/NumberField.h"
#include "qel/shell/dialogs/TextLimit.h"
#include "qel/shell/registers/PersonFields.h"
#include "qel/shell/registers/ReferenceCombo.h"

#include <QLineEdit>
#include <QPushButton>

using namespace person_fields;

CPersoanaFizicaDlg::CPersoanaFizicaDlg(QWidget* parent)
    : CRegisterEditorDlg(140, "Persoane Fizice", parent)
{
    m_denumire = AddField("Nume si prenume", new QLineEdit, 1058);
    m_cnp = AddField("CNP", new QLineEdit, 1059);
    m_biSerie = AddField("BI/CI Serie", new QLineEdit, 1010);
    m_biNumar = AddField("Numar", new QLineEdit, 1060);
    m_data = AddField("Data", new CStatusColorDateCtrl, 1016);
    // A new person starts with today's date. Load replaces it only when the stored date is valid,
    // so an invalid stored date leaves today's date in place.
    m_data->SetTime(DateTime::Now().DatePart());
    m_judet = AddField("Judet", new CMultiColumnCombo, 1019);
    m_localitate = AddField("Localitate", new CMultiColumnCombo, 1012);
    m_adresa = AddField("Adresa", new QLineEdit, 1008);
    m_telefon = AddField("Telefon", new QLineEdit, 1013);
    m_fax = AddField("Fax", new QLineEdit, 1014);
    m_email = AddField("E-mail", new QLineEdit, 1015);
    m_angajator = AddField("Angajator", new CMultiColumnCombo, 1061);
    QPushButton* pick = MakeButton(3, "Selecteaza");
    AddBesideLast(pick);
    m_functie = AddField("Functie Salariat", new CMultiColumnCombo, 1018);
    LimitText(m_denumire, exported_text::kPersonName);
    LimitText(m_biSerie, exported_text::kIdCardSeries);
    LimitText(m_adresa, exported_text::kAddress);
    LimitText(m_telefon, exported_text::kPhone);
    LimitText(m_fax, exported_text::kPhone);
    LimitText(m_email, exported_text::kEmail);
    connect(pick, &QPushButton::clicked, this, [this] { OnSelecteaza(); });
    OnSelEndOk(m_judet, this, [this] { OnJudetSelEndOk(); });
    ResizeToDialogUnits(260, 250);
}

void CPersoanaFizicaDlg::OnInitDialog()
{
    CRegisterEditorDlg::OnInitDialog();
    // These are the county (1019), locality (1012), name (1058) and CNP (1059) controls, by the
    // ids given in the constructor.
    for (int id : {1019, 1012, 1058, 1059})
        AddRequired(id);
    m_data->SetColors(kRequiredEmptyColor, kRequiredFilledColor);
    SetupCombo(*m_judet, true);
    SetupCombo(*m_localitate, true);
    SetupCombo(*m_angajator, false);
    SetupCombo(*m_functie, false);
    if (!theDb.FillCombo(m_judet, "Tip_Judet", "Denumire", "ID"))
        ShowMessage("Nu am putut incarca nomenclatorul de judete !");
    if (!theDb.FillCombo(m_functie, "Tip_Functie", "Denumire", "ID"))
        ShowMessage("Nu am putut incarca nomenclatorul de functii !");
    // The employer combo lists only Tip_Persoana_FJ rows whose tip_persoana is 0. CProprietarDlg
    // passes the same value 0 when its legal-person button is chosen.
    if (!theDb.FillComboByKey(m_angajator, "Tip_Persoana_FJ", "Denumire", "ID", "tip_persoana", 0))
        ShowMessage("Nu am putut incarca persoanele juridice !");
    // Load runs after every combo is filled, because it selects the stored ids in them.
    if (m_id != -1)
        Load();
}

void CPersoanaFizicaDlg::Load()
{
    CPersoanaFizicaRecord record;
    record.id = m_id;
    // A failed load is flagged, but the fields are still filled from the record as it stands.
    if (!theDb.LoadPersoanaFizica(&record))
        SetLoadFailed();
    SetLimitedText(m_denumire, record.denumire);
    SetLimitedText(m_cnp, record.cf_cnp_numar);
    SetLimitedText(m_biSerie, record.bi_serie);
    SetLimitedText(m_biNumar, record.bi_numar);
    if (record.data_infiintare.IsValid())
        m_data->SetTime(record.data_infiintare);
    SetLimitedText(m_adresa, record.adresa);
    SetLimitedText(m_telefon, record.telefon);
    SetLimitedText(m_fax, record.fax);
    SetLimitedText(m_email, record.email);
    // The order matters: county first, then the localities of that county, then the locality.
    // Selecting the locality before the refill would search the wrong list.
    m_judet->SelectById(record.id_tip_judet);
    FillLocalities(*m_judet, *m_localitate);
    m_localitate->SelectById(record.id_tip_localitate);
    m_angajator->SelectById(record.id_parinte);
    m_functie->SelectById(record.id_tip_functie);
    UpdateRequiredColors();
}

void CPersoanaFizicaDlg::OnJudetSelEndOk()
{
    FillLocalities(*m_judet, *m_localitate);
}

void CPersoanaFizicaDlg::OnSelecteaza()
{
    PickLegalPerson(this, *m_angajator);
}

void CPersoanaFizicaDlg::OnSalveaza()
{
    // Required fields and text lengths are checked before any number is parsed, so those messages
    // come first.
    if (!ValidateRequired() || !ValidateTextLimits(this))
        return;
    // The personal code and the identity-card number are stored as numbers: a text that is not
    // one is refused rather than cut to its leading digits. An empty card number stays 0.
    const std::optional<std::string> cnp = ReadCodeField(*m_cnp);
    if (!cnp)
        return;
    const std::optional<int> biNumar = ReadIntegerField(*m_biNumar, 0, 0);
    if (!biNumar)
        return;
    CPersoanaFizicaRecord record;
    record.id = m_id;
    record.denumire = Text(m_denumire);
    record.data_infiintare = m_data->GetTime();
    record.id_parinte = m_angajator->GetSelectedId();
    record.id_tip_judet = m_judet->GetSelectedId();
    record.id_tip_localitate = m_localitate->GetSelectedId();
    record.id_tip_functie = m_functie->GetSelectedId();
    record.adresa = Text(m_adresa);
    record.cf_cnp_numar = *cnp;
    record.bi_serie = Text(m_biSerie);
    // The card number is saved as the decimal text of the parsed integer, so leading zeros are not
    // kept: a parsed 7 is written as "7".
    record.bi_numar = std::to_string(*biNumar);
    record.email = Text(m_email);
    record.fax = Text(m_fax);
    record.telefon = Text(m_telefon);
    // An m_id of -1 inserts, anything else updates. A zero result returns without accept, so the
    // dialog stays open with its input.
    const int saved = m_id == -1 ? theDb.InsertPersoanaFizica(&record, 0)
                                 : theDb.UpdatePersoanaFizica(&record);
    if (!saved)
        return;
    // m_id follows whatever id the data layer left in the record, so a caller reading it after
    // accept sees the saved row's id.
    m_id = record.id;
    accept();
}
