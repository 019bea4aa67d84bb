/*
 * Editor of a felling act. The constructor builds the header, the damage group, the UA and species
 * lists and the buttons. OnInitDialog runs once, on the first show, through EnsureInitialized: it
 * fills the combos, loads the act into m_record and applies the locks that LocksFor derives from
 * m_id and m_stare. Save copies the controls back into m_record, stores it through SaveQel, and
 * returns a "VERIFICAT" act to state 1. "Descriere arboret" saves silently, then opens the
 * calculation dialog on the same record and refills the lists afterwards, reloading the act when
 * m_reload is set.
 */
#include "qel/documents/acts/QelDlg.h"

#include "common/records/AppSettings.h"
#include "qel/data/AgentDataAccess.h"
#include "qel/data/ShowMessage.h"
#include "qel/documents/DocumentControls.h"
#include "qel/documents/TypedNumber.h"
#include "qel/documents/acts/CalculQelDlg.h"
#include "qel/documents/acts/QelActRules.h"
#include "qel/documents/acts/QelRowConversion.h"
#include "qel/shell/controls/MultiColumnCombo.h"
#include "qel/shell/controls/NumericEdit.h"
#include "qel/shell/controls/RangedNumericEdit.h"
#include "qel/shell/controls/ReportListCtrl.h"
#include "qel/shell/controls/StatusColorDateCtrl.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/dialogs/EditValidation.h"
#include "qel/shell/dialogs/Gradient.h"
#include "qel/shell/dialogs/NumericText.h"
#include "qel/shell/registers/FiseProprietateListDlg.h"
#include "qel/shell/registers/ReferenceCombo.h"

#include <QCursor>
#include <QGridLayout>
#include <QLabel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <climits>

using documents::MakeButton;
using documents::MakeCombo;
using documents::MakeDate;
using documents::MakeLabel;

namespace {

constexpr char kCaption[] = "Act de qeluire";

// Numbers are shown with two decimals, the same way the list cells are.
QString Number(double value)
{
    return QString::fromStdString(qel_acts::FormatQuantity(value));
}

// Builds one equality criterion for each column and value pair, in the order given.
CCriteriaList Where(std::initializer_list<std::pair<const char*, int>> criteria)
{
    CCriteriaList list;
    for (const auto& [column, value] : criteria)
        list.Add(column, value, "=");
    return list;
}

}  // namespace

CQelDlg::CQelDlg(QWidget* parent)
    : CQelDlg(parent, theDb)
{
}

CQelDlg::CQelDlg(QWidget* parent, CDataAccess& db)
    : CDialogEx(155, parent)
    , m_db(db)
{
    // Enter moves to the next control instead of closing the dialog.
    SetEnterMovesFocus(true);
    setWindowTitle(QString::fromUtf8(kCaption));
    auto* body = new QVBoxLayout(this);
    auto* header = new QGridLayout;
    header->setHorizontalSpacing(8);

    m_unitateSilvica = MakeCombo(1011, this);
    m_numar = SetCtrlId(new QLineEdit(this), 1106);
    // The act number is display only: Save never copies it back into the record.
    m_numar->setReadOnly(true);
    m_denumire = SetCtrlId(new QLineEdit(this), 1110);
    m_fisa = SetCtrlId(new CMultiColumnCombo(this), 1020);
    SetupReferenceCombo(*m_fisa, {300, 50}, false);
    m_selecteaza = MakeButton(1023, "Selecteaza", this);
    m_up = MakeCombo(1021, this);
    m_data = MakeDate(1016, this, false);
    m_tratament = MakeCombo(1012, this);
    m_dataInventariere = MakeDate(1018, this, false);
    m_an = SetCtrlId(new CRangedNumericEdit(this), 1107);
    // The edit accepts 1 to 3000, yet Save's own check also lets 0 through, so an act stored with
    // year 0 can be saved again.
    m_an->SetRange(1, 3000);
    m_natura = MakeCombo(1015, this);
    m_procedeu = MakeCombo(1017, this);
    m_tehnologie = MakeCombo(1019, this);
    m_ciocanRotund = MakeCombo(1022, this);
    m_ciocanPatrat = MakeCombo(1024, this);

    // Each row's last widget post-increments row, so the next pair of labels starts on a new grid
    // row.
    int row = 0;
    header->addWidget(MakeLabel("Unitatea Silvica", this), row, 0);
    header->addWidget(m_unitateSilvica, row, 1);
    header->addWidget(MakeLabel("Nr.Act", this), row, 2);
    header->addWidget(m_numar, row++, 3);
    header->addWidget(MakeLabel("Denumire QEL", this), row, 0);
    header->addWidget(m_denumire, row++, 1, 1, 3);
    header->addWidget(MakeLabel("Act Proprietate", this), row, 0);
    header->addWidget(m_fisa, row, 1);
    header->addWidget(m_selecteaza, row++, 2);
    header->addWidget(MakeLabel("UP", this), row, 0);
    header->addWidget(m_up, row, 1);
    header->addWidget(MakeLabel("Data", this), row, 2);
    header->addWidget(m_data, row++, 3);
    header->addWidget(MakeLabel("Tratament", this), row, 0);
    header->addWidget(m_tratament, row, 1);
    header->addWidget(MakeLabel("Data Inventariere", this), row, 2);
    header->addWidget(m_dataInventariere, row++, 3);
    header->addWidget(MakeLabel("An Exploatarii", this), row, 0);
    header->addWidget(m_an, row, 1);
    header->addWidget(MakeLabel("Natura Produsului", this), row, 2);
    header->addWidget(m_natura, row++, 3);
    header->addWidget(MakeLabel("Procedeu Inventariere", this), row, 0);
    header->addWidget(m_procedeu, row, 1);
    header->addWidget(MakeLabel("Tehnologie Exploatare", this), row, 2);
    header->addWidget(m_tehnologie, row++, 3);
    header->addWidget(MakeLabel("Ciocan Rotund", this), row, 0);
    header->addWidget(m_ciocanRotund, row, 1);
    header->addWidget(MakeLabel("Ciocan Patrat", this), row, 2);
    header->addWidget(m_ciocanPatrat, row++, 3);
    body->addLayout(header);

    auto* damage = new QGroupBox(this);
    auto* damageLayout = new QGridLayout(damage);
    m_stancarii = SetCtrlId(new CNumericEdit(damage), 1108);
    m_nrPutregaiosi = SetCtrlId(new CRangedNumericEdit(damage), 1109);
    m_volumPutregaiosi = SetCtrlId(new CNumericEdit(damage), 1111);
    m_nrIescarii = SetCtrlId(new CRangedNumericEdit(damage), 1112);
    m_volumIescarii = SetCtrlId(new CNumericEdit(damage), 1113);
    damageLayout->addWidget(MakeLabel("Stancarii pe", damage), 0, 0);
    damageLayout->addWidget(m_stancarii, 0, 1);
    damageLayout->addWidget(MakeLabel("ha", damage), 0, 2);
    damageLayout->addWidget(MakeLabel("Arbori putregaiosi", damage), 1, 0);
    damageLayout->addWidget(m_nrPutregaiosi, 1, 1);
    damageLayout->addWidget(MakeLabel("buc", damage), 1, 2);
    damageLayout->addWidget(m_volumPutregaiosi, 1, 3);
    damageLayout->addWidget(MakeLabel("mc", damage), 1, 4);
    damageLayout->addWidget(MakeLabel("Iescarii", damage), 2, 0);
    damageLayout->addWidget(m_nrIescarii, 2, 1);
    damageLayout->addWidget(MakeLabel("buc", damage), 2, 2);
    damageLayout->addWidget(m_volumIescarii, 2, 3);
    damageLayout->addWidget(MakeLabel("mc", damage), 2, 4);
    body->addWidget(damage);

    m_uaList = SetCtrlId(new CReportListCtrl(this), 1001);
    m_speciiList = SetCtrlId(new CReportListCtrl(this), 1002);
    body->addWidget(m_uaList, 1);
    body->addWidget(m_speciiList, 1);

    auto* buttons = new QHBoxLayout;
    QPushButton* descriere = MakeButton(1041, "&Descriere arboret", this);
    m_volumeUnitare = MakeButton(1028, "&Volume Unitare", this);
    QPushButton* listeaza = MakeButton(1027, "&Listeaza", this);
    m_salveaza = MakeButton(1003, "&Salveaza", this);
    QPushButton* renunta = MakeButton(2, "&Renunta", this);
    buttons->addWidget(descriere);
    buttons->addWidget(m_volumeUnitare);
    buttons->addWidget(listeaza);
    buttons->addStretch(1);
    buttons->addWidget(m_salveaza);
    buttons->addWidget(renunta);
    body->addLayout(buttons);

    connect(descriere, &QPushButton::clicked, this, [this] { OnDescriereArboret(); });
    connect(m_salveaza, &QPushButton::clicked, this, [this] { OnSalveaza(); });
    connect(renunta, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_selecteaza, &QPushButton::clicked, this, [this] { OnSelecteaza(); });
    // The forest district is always the agent.
    OnSelEndOk(m_unitateSilvica, this,
               [this] { m_unitateSilvica->SelectById(theSettings.agentPersonId); });
    // Only a real deed (id above 0) refills the UP combo; clearing the deed leaves the UP list as
    // it was.
    OnSelEndOk(m_fisa, this, [this] {
        if (m_fisa->GetSelectedId() > 0) {
            // Leaving the deed combo ends a selection too: the chosen UP stays while it still
            // belongs to the deed.
            const int up = m_up->GetSelectedId();
            // The UP list is rebuilt for the deed and the previous UP is reselected by id.
            FillUp();
            m_up->SelectById(up);
        }
    });
    ResizeToDialogUnits(470, 380);
}

void CQelDlg::EnsureInitialized()
{
    // Guards against running OnInitDialog again, which would refill the combos and reload the act
    // on every show.
    if (m_initialized)
        return;
    m_initialized = true;
    OnInitDialog();
}

void CQelDlg::showEvent(QShowEvent* event)
{
    EnsureInitialized();
    CDialogEx::showEvent(event);
}

void CQelDlg::ShowValidationMessage(int x, int y, const std::string& text)
{
    ShowMessageAt(x, y, text);
}

void CQelDlg::OnInitDialog()
{
    // The window title gets the mode suffix here, because m_mode is read at this point and not in
    // the constructor.
    SetBackground({}, {}, 0, BackgroundGradient, kGradientColor1, kGradientColor2);
    setWindowTitle(QString::fromUtf8(kCaption) +
                   QString::fromStdString(qel_acts::CaptionSuffix(m_mode)));

    documents::SetupLinesList(*m_uaList,
                              {"Unitate Amenajistica", "Suprafata", "PantaG", "SemHA", "%",
                               "Inaltime", "Compozitie"},
                              {100, 70, 70, 70, 70, 70, 200}, qel_acts::kUaCompozitieColumn);
    std::vector<std::string> sortimente;
    // The assortment titles come from the database and are remapped by SpeciesListTitles before
    // the species list is set up.
    m_db.AppendSortimentColumns(sortimente, 5, 1);
    const std::vector<std::string> titles = qel_acts::SpeciesListTitles(sortimente);
    // The species list has more columns than room: none stretches, each is as wide as it needs.
    documents::SetupLinesList(*m_speciiList, titles, std::vector<unsigned>(titles.size(), 40), -1);
    documents::WidenColumnsToContents(*m_uaList);
    documents::WidenColumnsToContents(*m_speciiList);

    if (!m_db.FillCombo(m_tehnologie, "Tip_Tehnologie_Exploatare", "Denumire", "ID"))
        ShowMessage("Nu am putut incarca nomenclatorul de tehnologie !");
    if (!m_db.FillCombo(m_natura, "Tip_Natura_Produs", "Denumire", "ID"))
        ShowMessage("Nu am putut incarca nomenclatorul de natura produsului!");
    if (!m_db.FillCombo(m_tratament, "Tip_Tratament_Silvic", "Denumire", "ID"))
        ShowMessage("Nu am putut incarca nomenclatorul de tratament silvic!");
    if (!m_db.FillComboTwoColumns(m_fisa, "W_Fise_proprietate_combo", "proprietar",
                                   "nr_cadastral", "ID", 1))
        ShowMessage("Nu am putut incarca nomenclatorul de fise de proprietate!");
    // The district combo holds only the agent, which the selection handler in the constructor
    // enforces.
    m_unitateSilvica->ResetContent();
    m_unitateSilvica->AddItem(theSettings.agentPersonId, theSettings.agentName);
    if (!m_db.FillCombo(m_procedeu, "Tip_Procedeu_Inventariere", "Denumire", "ID"))
        ShowMessage("Nu am putut incarca nomenclatorul de procedee de inventariere!");
    m_unitateSilvica->SelectById(theSettings.agentPersonId);

    Load();
    // "Volume Unitare" shows only when Load has set m_automat from a nonzero tip_calcul; a new act
    // keeps the value m_automat already had.
    m_volumeUnitare->setVisible(m_automat != 0);
    UpdateControlStates();
}

void CQelDlg::FillHammers()
{
    // If no district is selected, the hammer combos are left with whatever they held before.
    const int district = m_unitateSilvica->GetSelectedId();
    if (m_unitateSilvica->GetCurSel() < 0)
        return;
    (void)m_db.FillComboWhere(m_ciocanRotund, "Tip_Ciocan", "Indicativ", "ID",
                               Where({{"id_tip_ciocan_fel", 1}, {"id_tip_persoana_fj", district}}));
    (void)m_db.FillComboWhere(m_ciocanPatrat, "Tip_Ciocan", "Indicativ", "ID",
                               Where({{"id_tip_ciocan_fel", 4}, {"id_tip_persoana_fj", district}}));
}

void CQelDlg::FillUp()
{
    (void)m_db.FillComboWhere(m_up, "Tip_UP", "Cod_Up", "ID",
                               Where({{"id_fise_proprietate", m_fisa->GetSelectedId()}}));
}

void CQelDlg::ShowFields()
{
    // Only the edits and dates are written here; Load selects the combos separately.
    m_numar->setText(QString::fromStdString(m_record.numar));
    m_data->SetTime(m_record.data_act);
    m_dataInventariere->SetTime(m_record.data_inventariere);
    m_an->setText(QString::number(m_record.an_exploatare));
    m_stancarii->setText(Number(m_record.stancarii));
    m_nrPutregaiosi->setText(QString::number(m_record.nr_putregaiosi));
    m_volumPutregaiosi->setText(Number(m_record.volum_putregaiosi));
    m_nrIescarii->setText(QString::number(m_record.nr_iescarii));
    m_volumIescarii->setText(Number(m_record.volum_iescarii));
    m_denumire->setText(QString::fromStdString(m_record.denumire));
}

void CQelDlg::Load()
{
    // The lists are emptied even for a new act, so a reused dialog shows no stale rows.
    m_uaList->DeleteAllRows();
    m_speciiList->DeleteAllRows();
    // Runs before the record is read, so the hammers are filtered by the district already selected
    // in OnInitDialog, the agent.
    FillHammers();
    // A new act reads nothing from the database: the fields show m_record's current values, and
    // the year is replaced by next year.
    if (m_mode == qel_acts::kModeAdd) {
        // A new act shows the record's zeros (the damage figures must hold a number to be
        // saved) and next year.
        ShowFields();
        m_an->setText(QString::number(documents::CurrentYear() + 1));
        return;
    }
    // A non-positive m_id leaves whatever id m_record already holds for LoadQel to use.
    if (m_id > 0)
        m_record.id = m_id;
    (void)m_db.LoadQel(&m_record);
    // BuildQelUaRows works on m_record before RefillLists turns its uas into rows.
    BuildUaRows();
    m_automat = m_record.tip_calcul;
    ShowFields();
    m_procedeu->SelectById(m_record.id_tip_procedeu_inventariere);
    m_ciocanPatrat->SelectById(m_record.id_ciocan_patrat);
    m_ciocanRotund->SelectById(m_record.id_ciocan_rotund);
    m_tehnologie->SelectById(m_record.id_tip_tehnologie_exploatare);
    m_natura->SelectById(m_record.id_tip_natura_produs);
    m_tratament->SelectById(m_record.id_tip_tratament_silvic);
    // The deed is selected before FillUp, so the UP list matches it when the stored UP is
    // selected.
    m_fisa->SelectById(m_record.id_fisa_proprietate);
    FillUp();
    m_up->SelectById(m_record.id_tip_up);
    m_unitateSilvica->SelectById(m_record.id_unitate_silvica);
    RefillLists();
}

void CQelDlg::BuildUaRows()
{
    BuildQelUaRows(m_record);
}

void CQelDlg::RefillLists()
{
    m_uaList->DeleteAllRows();
    m_speciiList->DeleteAllRows();
    for (const QelUaRecord& ua : m_record.uas) {
        documents::AddListRow(*m_uaList, qel_acts::UaListCells(ua), -1);
        for (const QelSpecieRecord& specie : ua.specii)
            documents::AddListRow(*m_speciiList,
                                  qel_acts::SpeciesListCells(ua, specie,
                                                             m_speciiList->GetColumnCount()),
                                  -1);
    }
    m_uaList->FinishFill();
    m_speciiList->FinishFill();
    // Rewidened after each fill, because new texts may be wider than the titles.
    documents::WidenColumnsToContents(*m_uaList);
    documents::WidenColumnsToContents(*m_speciiList);
}

int CQelDlg::Save(int showMessage, int mode)
{
    // A read-only state stores nothing but reports success, so OnSalveaza still closes and
    // OnDescriereArboret goes on.
    if (qel_acts::IsReadOnlyState(m_stare))
        return 1;
    // Checked before the required fields, so a missing UP gets its own message.
    if (m_up->GetSelectedId() < 1) {
        ShowMessage("Selectati mai intai UP-ul !");
        return 0;
    }
    // ValidateRequired is inherited; on failure nothing from the controls is copied into m_record.
    if (!ValidateRequired())
        return 0;
    // The year and the two tree counts go to int fields: a text that is no whole number, or one
    // beyond the field, is refused rather than cut or wrapped. An empty field stays 0, and the 0
    // an act saved without a year shows is kept.
    if (!ValidateWholeNumber(this, 1107, 0, 3000, true) ||
        !ValidateWholeNumber(this, 1109, 0, INT_MAX, true) ||
        !ValidateWholeNumber(this, 1112, 0, INT_MAX, true))
        return 0;
    m_record.tip_calcul = m_automat;
    m_record.data_act = m_data->GetTime();
    m_record.data_inventariere = m_dataInventariere->GetTime();
    // After the whole-number checks above, these conversions cannot see text outside the int
    // range.
    m_record.an_exploatare = documents::TextToInt(m_an->text().toStdString());
    m_record.stancarii = documents::EditValue(*m_stancarii);
    m_record.nr_putregaiosi = documents::TextToInt(m_nrPutregaiosi->text().toStdString());
    m_record.volum_putregaiosi = documents::EditValue(*m_volumPutregaiosi);
    m_record.nr_iescarii = documents::TextToInt(m_nrIescarii->text().toStdString());
    m_record.volum_iescarii = documents::EditValue(*m_volumIescarii);
    m_record.denumire = m_denumire->text().toStdString();
    m_record.id_tip_procedeu_inventariere = m_procedeu->GetSelectedId();
    m_record.id_ciocan_patrat = m_ciocanPatrat->GetSelectedId();
    m_record.id_ciocan_rotund = m_ciocanRotund->GetSelectedId();
    m_record.id_tip_tehnologie_exploatare = m_tehnologie->GetSelectedId();
    m_record.id_tip_natura_produs = m_natura->GetSelectedId();
    m_record.id_tip_tratament_silvic = m_tratament->GetSelectedId();
    m_record.id_tip_up = m_up->GetSelectedId();
    m_record.id_fisa_proprietate = m_fisa->GetSelectedId();
    m_record.id_unitate_silvica = m_unitateSilvica->GetSelectedId();

    // mode is 1 from "Salveaza" and 0 from "Descriere arboret"; a result of 0 is a failed save.
    const int result = m_db.SaveQel(&m_record, mode);
    if (result != 0) {
        // m_id takes the stored record's id, so after a new act's first save LocksFor disables the
        // deed controls.
        m_id = m_record.id;
        // Saving a verified act sets its stored state back to 1 directly in the QEL table; m_stare
        // itself is not updated here.
        if (m_id != -1 && m_stare == "VERIFICAT") {
            CCriteriaList where;
            where.Add("id", m_id, "=");
            (void)m_db.UpdateColumn("QEL", "id_tip_stare_document", 1, &where);
        }
        if (showMessage)
            ShowMessage("Informatia a fost Salvata !");
    }
    // Runs after every save that passed validation, successful or not.
    UpdateControlStates();
    return result;
}

void CQelDlg::UpdateControlStates()
{
    const qel_acts::ControlLocks locks = qel_acts::LocksFor(m_id, m_stare);
    // The deed controls follow the lock both ways, so they can be re-enabled here; the header and
    // save buttons are only ever disabled.
    m_fisa->setEnabled(locks.deedEnabled);
    m_selecteaza->setEnabled(locks.deedEnabled);
    m_up->setEnabled(locks.deedEnabled);
    // The header lock also disables the deed combo, "Selecteaza" and UP, whatever deedEnabled
    // said.
    if (!locks.headerEnabled) {
        m_selecteaza->setEnabled(false);
        for (QWidget* control : std::initializer_list<QWidget*>{
                 m_unitateSilvica, m_fisa, m_up, m_tratament, m_natura, m_procedeu, m_tehnologie,
                 m_ciocanRotund, m_ciocanPatrat, m_denumire, m_stancarii, m_nrPutregaiosi,
                 m_volumPutregaiosi, m_nrIescarii, m_volumIescarii, m_data, m_dataInventariere})
            control->setEnabled(false);
    }
    if (!locks.saveEnabled)
        m_salveaza->setEnabled(false);
}

void CQelDlg::OnSalveaza()
{
    // The damage fields must hold no negative value; Save then checks the two tree counts for
    // whole numbers.
    for (int id : {1108, 1109, 1111, 1112, 1113}) {
        if (!ValidateNonNegative(this, id))
            return;
    }
    // Shows the saved message and closes the dialog only when Save reports success.
    if (Save(1, 1))
        accept();
}

void CQelDlg::OnDescriereArboret()
{
    // The act is saved silently first so the calculation works on a stored record; a failed save
    // keeps the dialog closed.
    if (!Save(0, 0))
        return;
    const int upId = m_up->GetSelectedId();
    // Save skips its UP check in read-only states, so the UP is checked again here.
    if (upId <= 0) {
        ShowMessage("Selectati mai intai UP-ul !");
        return;
    }
    CCalculQelDlg calcul(this, m_db);
    calcul.SetZoomOriginAtCursor();
    calcul.SetUpId(upId);
    // The calculation dialog's manual flag is the inverse of m_automat.
    calcul.SetManual(m_automat == 0 ? 1 : 0);
    // The calculation dialog gets m_record itself, so after exec the lists are refilled from what
    // it changed.
    calcul.SetRecord(&m_record);
    calcul.SetStare(m_stare);
    calcul.SetEditor(this);
    calcul.exec();
    RefillLists();
    // When m_reload is set, the act is read again from the database and the flag is cleared.
    if (m_reload) {
        Load();
        m_reload = 0;
    }
}

void CQelDlg::OnSelecteaza()
{
    CFiseProprietateListDlg picker(this);
    const QPoint origin = QCursor::pos();
    // The picker opens at the mouse position.
    picker.SetZoomOrigin(origin.x(), origin.y());
    picker.SetMode(1);
    // Cancelling the picker leaves the deed and UP combos untouched.
    if (picker.exec() != IdOk)
        return;
    // The deed combo is refilled so a deed added in the picker is present before it is selected.
    if (!m_db.FillComboTwoColumns(m_fisa, "W_Fise_proprietate_combo", "proprietar",
                                   "nr_cadastral", "ID", 1))
        ShowMessage("Nu am putut incarca nomenclatorul de fise de proprietate!");
    m_fisa->SelectById(picker.GetSelectedId());
    // The UP list is rebuilt for the picked deed; unlike the combo's own selection handler, the
    // previous UP is not reselected.
    FillUp();
}
