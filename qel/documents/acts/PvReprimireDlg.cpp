/*
 * Edits the handover report of a felling parcel for one act, with header fields, a list of
 * execution modes, a damages table, a stock-lines block and the closing fields. It loads the
 * report into a record through the data access and redraws the lists from that record. The lists
 * and stocks are edited in the record itself, while the plain fields are copied into it by
 * CopyToRecord before SaveRecord stores it. The buttons follow the document state, and approval
 * reloads the report.
 */
#include "qel/documents/acts/PvReprimireDlg.h"

#include "common/records/AppSettings.h"
#include "qel/data/ShowMessage.h"
#include "qel/documents/DocumentControls.h"
#include "qel/documents/StockLines.h"
#include "qel/documents/StockLinesBlock.h"
#include "qel/documents/acts/PvReprimireLists.h"
#include "qel/documents/acts/RezultatExploatareDlg.h"
#include "qel/shell/controls/MultiColumnCombo.h"
#include "qel/shell/controls/NumericEdit.h"
#include "qel/shell/controls/ReportListCtrl.h"
#include "qel/shell/controls/StatusColorDateCtrl.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/dialogs/EditValidation.h"
#include "qel/shell/dialogs/NumericText.h"
#include "qel/shell/registers/ReferenceCombo.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using documents::MakeButton;
using documents::MakeCombo;
using documents::MakeDate;
using documents::MakeLabel;

namespace {

// The same caption serves as the base dialog's title and is set again in OnInitDialog.
constexpr char kCaption[] = "Proces verbal de reprimire a parchetului";
// The tip_persoana value that both person combos are filtered on.
constexpr int kNaturalPerson = 1;

// Control ids and captions that the stock-lines block is built from.
const StockLinesIds kStocLines{1030, 1031, 1023, 1024, 1021, 1022, 1004,
                               "Din care lemn foc (%)", "Volum (mc)"};

// Numeric fields start at "0" rather than empty, so an untouched field reads as zero.
CNumericEdit* MakeNumber(int ctrlId, QWidget* parent)
{
    auto* edit = SetCtrlId(new CNumericEdit(parent), ctrlId);
    edit->setMaximumWidth(110);
    edit->setText(QStringLiteral("0"));
    return edit;
}

// Text has two overloads: this one turns a record string into a QString, and the other reads an
// edit back into a std::string.
QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

// Long texts show from their beginning.
void Show(QLineEdit* edit, const std::string& text)
{
    edit->setText(Text(text));
    edit->setCursorPosition(0);
}

std::string Text(const QLineEdit* edit)
{
    return edit->text().toStdString();
}

}  // namespace

// Without a data access given, the editor works on the program's theDb.
CPvReprimireDlg::CPvReprimireDlg(QWidget* parent)
    : CPvReprimireDlg(theDb, parent)
{
}

CPvReprimireDlg::CPvReprimireDlg(CDataAccess& db, QWidget* parent)
    : CStockDocumentDlg(kTemplateId, kCaption, parent)
    , m_db(db)
{
    auto* columns = new QHBoxLayout;
    columns->setSpacing(12);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    // The left column takes 5 parts of the extra width and the right column 6.
    columns->addLayout(left, 5);
    columns->addLayout(right, 6);

    auto* header = new QGridLayout;
    header->setHorizontalSpacing(8);
    m_numar = SetCtrlId(new QLineEdit(this), 1105);
    m_data = MakeDate(1016, this, false, true);
    m_imputernicit = MakeCombo(1011, this, true);
    m_insotitor = MakeCombo(1012, this, true);
    m_delegat = SetCtrlId(new QLineEdit(this), 1106);
    header->addWidget(MakeLabel("Numar", this), 0, 0);
    header->addWidget(m_numar, 0, 1);
    header->addWidget(MakeLabel("Data", this), 0, 2);
    header->addWidget(m_data, 0, 3);
    header->addWidget(MakeLabel("Persoana Imputernicita", this), 1, 0);
    header->addWidget(m_imputernicit, 1, 1, 1, 3);
    header->addWidget(MakeLabel("Insotit de", this), 2, 0);
    header->addWidget(m_insotitor, 2, 1, 1, 3);
    header->addWidget(MakeLabel("Delegat", this), 3, 0);
    header->addWidget(m_delegat, 3, 1, 1, 3);
    header->setColumnStretch(1, 1);
    header->setColumnStretch(3, 1);
    left->addLayout(header);

    auto* modes = new QGroupBox(QStringLiteral("Modul cum s-a executat lucrarile de exploatare"), this);
    auto* modesGrid = new QGridLayout(modes);
    m_mod = MakeCombo(1017, modes);
    QPushButton* addMode = MakeButton(1013, "Adauga", modes);
    QPushButton* removeMode = MakeButton(1015, "Sterge", modes);
    m_moduri = SetCtrlId(new CReportListCtrl(modes), 1002);
    m_moduri->setMinimumHeight(90);
    modesGrid->addWidget(MakeLabel("Mod", modes), 0, 0);
    modesGrid->addWidget(m_mod, 0, 1);
    modesGrid->addWidget(addMode, 0, 2);
    modesGrid->addWidget(removeMode, 0, 3);
    modesGrid->addWidget(m_moduri, 1, 0, 1, 4);
    modesGrid->setColumnStretch(1, 1);
    left->addWidget(modes, 2);

    auto* regeneration = new QHBoxLayout;
    m_regenerare = SetCtrlId(new QLineEdit(this), 1107);
    regeneration->addWidget(MakeLabel("Starea regenerarii parchetului", this));
    regeneration->addWidget(m_regenerare, 1);
    left->addLayout(regeneration);

    auto* damages = new QGroupBox(QStringLiteral("Tabel estimativ al prejudiciilor constatate"), this);
    auto* damagesGrid = new QGridLayout(damages);
    m_prejudiciu = MakeCombo(1029, damages);
    m_cantitate = MakeNumber(1008, damages);
    m_valoareUnitara = MakeNumber(1018, damages);
    m_valoareTotala = MakeNumber(1019, damages);
    QPushButton* addDamage = MakeButton(1010, "Adauga", damages);
    QPushButton* removeDamage = MakeButton(1014, "Sterge", damages);
    m_prejudicii = SetCtrlId(new CReportListCtrl(damages), 1001);
    m_prejudicii->setMinimumHeight(90);
    damagesGrid->addWidget(MakeLabel("Prejudiciu", damages), 0, 0);
    damagesGrid->addWidget(m_prejudiciu, 0, 1, 1, 3);
    damagesGrid->addWidget(addDamage, 0, 4);
    damagesGrid->addWidget(removeDamage, 0, 5);
    auto* values = new QHBoxLayout;
    values->addWidget(MakeLabel("Cantitate", damages));
    values->addWidget(m_cantitate);
    values->addSpacing(8);
    values->addWidget(MakeLabel("Valoare unitara", damages));
    values->addWidget(m_valoareUnitara);
    values->addSpacing(8);
    values->addWidget(MakeLabel("Valoare totala", damages));
    values->addWidget(m_valoareTotala);
    values->addStretch(1);
    damagesGrid->addLayout(values, 1, 0, 1, 6);
    damagesGrid->addWidget(m_prejudicii, 2, 0, 1, 6);
    damagesGrid->setColumnStretch(1, 1);
    left->addWidget(damages, 3);

    auto* stock = new QGroupBox(QStringLiteral("Stocuri in platforma la predarea parchetului"), this);
    auto* stockLayout = new QVBoxLayout(stock);
    // The block is given the record's own stock list, so its edits go straight into m_record and
    // Load clearing and reloading that list changes what it works on. Empty-species lines are
    // kept.
    m_stocuri = new CStockLinesBlock(*this, kStocLines, m_record.stocuri,
                                     StockLines::EmptySpecies::Keep,
                                     {.db = &m_db, .wholePercent = true});
    stockLayout->addWidget(m_stocuri->Widget());
    right->addWidget(stock, 1);

    auto* closing = new QGridLayout;
    closing->setHorizontalSpacing(8);
    m_vinovati = SetCtrlId(new QLineEdit(this), 1025);
    m_amenzi = MakeNumber(1026, this);
    m_pagube = MakeNumber(1027, this);
    m_alteMasuri = SetCtrlId(new QLineEdit(this), 1032);
    closing->addWidget(MakeLabel("Vinovati pt abateri", this), 0, 0);
    closing->addWidget(m_vinovati, 0, 1, 1, 4);
    closing->addWidget(MakeLabel("Valoare amenzi", this), 1, 0);
    closing->addWidget(m_amenzi, 1, 1);
    closing->addWidget(MakeLabel("Valoare pagube", this), 1, 2);
    closing->addWidget(m_pagube, 1, 3);
    closing->addWidget(MakeLabel("Alte masuri", this), 2, 0);
    closing->addWidget(m_alteMasuri, 2, 1, 1, 4);
    closing->setColumnStretch(4, 1);
    right->addLayout(closing);
    Body()->addLayout(columns, 1);

    m_validare = MakeButton(1028, "&Validare", this);
    m_listeaza = MakeButton(1034, "&Listeaza", this);
    // The exploitation result has no button on the form; OnRezultatExploatare opens it.
    QPushButton* rezultat = MakeButton(1035, "&Rezultatul Exploatarii", this);
    rezultat->setVisible(false);
    // The hidden button is handed over with the others, so its id is still laid out and connected
    // to OnRezultatExploatare.
    FinishLayout({m_validare, m_listeaza, rezultat});

    connect(addMode, &QPushButton::clicked, this, [this] { OnAdaugaMod(); });
    connect(removeMode, &QPushButton::clicked, this, [this] { OnStergeMod(); });
    connect(addDamage, &QPushButton::clicked, this, [this] { OnAdaugaPrejudiciu(); });
    connect(removeDamage, &QPushButton::clicked, this, [this] { OnStergePrejudiciu(); });
    connect(m_validare, &QPushButton::clicked, this, [this] { OnValidare(); });
    connect(rezultat, &QPushButton::clicked, this, [this] { OnRezultatExploatare(); });
    ResizeToDialogUnits(700, 360);
}

void CPvReprimireDlg::OnInitDialog()
{
    CStockDocumentDlg::OnInitDialog();
    // One caption for a new and a stored report.
    setWindowTitle(QString::fromUtf8(kCaption));
    // Marks the authorised person, the companion and the regeneration state as required.
    for (int id : {1011, 1012, 1107})
        AddRequired(id);
    // The lists get their columns before Load fills their rows. The combos are filled before Load
    // because the list texts are looked up in the combos' entries.
    documents::SetupLinesList(*m_moduri, {"Mod de Executie"}, {300}, 0);
    documents::SetupLinesList(*m_prejudicii,
                              {"Prejudiciu constatat", "mc", "Valoare unitara", "Valoare totala"},
                              {100, 100, 100, 100}, 0);
    FillCombos();
    Load();
}

void CPvReprimireDlg::FillCombos()
{
    // A nomenclature that fails to load is reported and the dialog carries on with that combo
    // empty.
    if (!m_db.FillCombo(m_prejudiciu, "Tip_Prejudiciu", "Denumire", "ID"))
        ShowMessage("Nu am putut incarca nomenclatorul de prejudicii !");
    if (!m_db.FillCombo(m_mod, "Tip_Mod_Executie_Exploatare", "Denumire", "ID"))
        ShowMessage("Nu am putut incarca nomenclatorul de moduri de exploatare !");
    for (CMultiColumnCombo* persons : {m_imputernicit, m_insotitor}) {
        // Each combo gets its own criteria list: natural persons whose parent is the agent's
        // person from the settings.
        CCriteriaList where;
        where.Add("tip_persoana", kNaturalPerson, "=");
        where.Add("id_parinte", theSettings.agentPersonId, "=");
        if (!m_db.FillComboWhere(persons, "Tip_Persoana_FJ", "Denumire", "ID", where))
            ShowMessage("Nu am putut incarca persoanele fizice!");
    }
    // The stock block is set up after the combos and before Load refills it.
    m_stocuri->Init();
}

void CPvReprimireDlg::Load()
{
    // The lists are emptied first, so a report that cannot be read does not keep rows of an
    // earlier load.
    m_record.moduri_executie.clear();
    m_record.prejudicii.clear();
    m_record.stocuri.clear();
    m_record.rezultat.clear();
    // A report that cannot be read opens as it is (empty for a new one).
    (void)m_db.LoadPvReprimire(&m_record);
    // Keeps the dialog's id in step with the record just read.
    m_id = m_record.id;

    Show(m_numar, m_record.numar);
    m_data->SetTime(m_record.data);
    Show(m_delegat, m_record.delegat);
    Show(m_alteMasuri, m_record.alte_masuri);
    Show(m_regenerare, m_record.stare_regenerare);
    Show(m_vinovati, m_record.vinovati);
    m_amenzi->setText(Text(StockLines::FormatNumber(m_record.valoare_amenzi)));
    m_pagube->setText(Text(StockLines::FormatNumber(m_record.valoare_pagube)));
    m_imputernicit->SelectById(m_record.id_persoana_imputernicita);
    m_insotitor->SelectById(m_record.id_persoana_insotitor);
    // Recolours the required fields from the values just shown.
    UpdateRequiredColors();

    RefillModes();
    RefillDamages();
    m_stocuri->Refill();
    // Buttons are set last, from the document state the load brought in.
    SetButtonsByState();
}

// The texts of the lists are read from the combos' entries by id; the combos keep whatever the
// clerk chose in them, and an id they do not hold shows an empty text.
void CPvReprimireDlg::RefillModes()
{
    m_moduri->DeleteAllRows();
    for (unsigned mode : m_record.moduri_executie) {
        // Modes are stored unsigned, but combos and list rows work with int ids.
        const int id = static_cast<int>(mode);
        const std::string text = EntryText(*m_mod, id);
        // Each mode is a one-cell row whose row id is the mode's id.
        documents::AddListRow(*m_moduri, std::span(&text, 1), id);
    }
    m_moduri->FinishFill();
}

void CPvReprimireDlg::RefillDamages()
{
    m_prejudicii->DeleteAllRows();
    for (const PrejudiciuRow& damage : m_record.prejudicii) {
        const auto cells =
            pv_reprimire::DamageCells(damage, EntryText(*m_prejudiciu, damage.id_tip_prejudiciu));
        documents::AddListRow(*m_prejudicii, cells, damage.id);
    }
    m_prejudicii->FinishFill();
}

void CPvReprimireDlg::SetButtonsByState()
{
    const pv_reprimire::ButtonStates states =
        pv_reprimire::ButtonsForState(m_record.id_tip_stare_document);
    // When the state gives no settings, both buttons keep their current enablement.
    if (!states.set)
        return;
    m_validare->setEnabled(states.validare);
    m_listeaza->setEnabled(states.listeaza);
}

void CPvReprimireDlg::OnAdaugaMod()
{
    const int mode = m_mod->GetSelectedId();
    // -1 means nothing is chosen in the combo. Each click appends, so a mode chosen twice shows
    // twice.
    if (mode == -1)
        return;
    m_record.moduri_executie.push_back(static_cast<unsigned>(mode));
    RefillModes();
}

void CPvReprimireDlg::OnStergeMod()
{
    // Rows are added in the record's order, so the selected row index is also the position in
    // moduri_executie. The list is redrawn only when RemoveAt removes something.
    if (pv_reprimire::RemoveAt(m_record.moduri_executie, m_moduri->GetFirstSelectedRow()))
        RefillModes();
}

void CPvReprimireDlg::OnAdaugaPrejudiciu()
{
    const int type = m_prejudiciu->GetSelectedId();
    if (type == -1)
        return;
    // The quantity, unit value and total value must all be non-negative, and the first one that
    // fails stops the add. The total value is taken as typed and is not worked out from the other
    // two.
    for (int id : {1008, 1018, 1019}) {
        if (!ValidateNonNegative(this, id))
            return;
    }
    PrejudiciuRow damage;
    damage.id_tip_prejudiciu = type;
    damage.cantitate = documents::EditValue(*m_cantitate);
    damage.valoare_unitara = documents::EditValue(*m_valoareUnitara);
    damage.valoare_totala = documents::EditValue(*m_valoareTotala);
    // Rows are added in record order, so list row i is prejudicii[i], which OnStergePrejudiciu
    // relies on.
    m_record.prejudicii.push_back(damage);
    RefillDamages();
}

void CPvReprimireDlg::OnStergePrejudiciu()
{
    if (pv_reprimire::RemoveAt(m_record.prejudicii, m_prejudicii->GetFirstSelectedRow()))
        RefillDamages();
}

bool CPvReprimireDlg::CheckControls()
{
    // Only the fines and damages values are checked at save. The damage fields are checked when a
    // damage is added.
    return ValidateNonNegative(this, 1026) && ValidateNonNegative(this, 1027);
}

void CPvReprimireDlg::CopyToRecord()
{
    // Only the plain fields are copied here. Modes, damages, stocks and the exploitation result
    // already live in m_record.
    m_record.numar = Text(m_numar);
    m_record.data = m_data->GetTime();
    m_record.id_persoana_imputernicita = m_imputernicit->GetSelectedId();
    m_record.id_persoana_insotitor = m_insotitor->GetSelectedId();
    m_record.delegat = Text(m_delegat);
    m_record.alte_masuri = Text(m_alteMasuri);
    m_record.stare_regenerare = Text(m_regenerare);
    m_record.vinovati = Text(m_vinovati);
    m_record.valoare_amenzi = documents::EditValue(*m_amenzi);
    m_record.valoare_pagube = documents::EditValue(*m_pagube);
}

int CPvReprimireDlg::SaveRecord()
{
    // The data-access result is returned to the base dialog as it is.
    return m_db.SavePvReprimire(&m_record);
}

void CPvReprimireDlg::OnValidare()
{
    // Only a stored report can be approved.
    if (m_record.id == -1)
        return;
    // The approval goes ahead only when the confirmation returns 1.
    if (ShowMessage("Sigur doriti sa aprobati procesul verbal de reprimire ? ", 1) != 1)
        return;
    // After approval, Load reads the stored report back into the form, so its new state sets the
    // buttons and any unsaved edits are replaced by the stored values.
    if (m_db.ApproveDocument(m_record.id, kTemplateId))
        Load();
}

void CPvReprimireDlg::OnRezultatExploatare()
{
    // The result dialog works on a copy of the rows. They replace the record's rows only when it
    // reports a change, and they are stored with the next save.
    CRezultatExploatareDlg rezultat(m_db, this);
    rezultat.SetZoomOriginAtCursor();
    rezultat.SetRows(m_record.rezultat);
    rezultat.exec();
    if (rezultat.IsChanged())
        m_record.rezultat = rezultat.GetRows();
}

void RunPvReprimireEditor(QWidget* parent, int actId)
{
    CPvReprimireDlg editor(parent);
    editor.SetZoomOriginAtCursor();
    // The act id is put into the record before exec, so the report is loaded for that act.
    editor.SetQelId(actId);
    editor.exec();
}
