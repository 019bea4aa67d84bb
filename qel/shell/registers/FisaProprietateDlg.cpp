/*
 * Edits one property deed. The constructor lays out the fields, the owner list and the UP list
 * with their buttons, and wires each button. OnInitDialog marks the required fields and fills the
 * reference combos before LoadDeed fills the form. Owners exist only as rows of their list, while
 * UPs are held in m_ups, with removed ones in m_removedUps, and the UP list is redrawn from m_ups
 * after each change. Each change handler sets the changed flag for its part, and OnSalveaza copies
 * only the flagged parts into the record. Child dialogs run modally, zooming from the mouse
 * position.
 */
#include "qel/shell/registers/FisaProprietateDlg.h"

#include "common/records/AppSettings.h"
#include "qel/data/AgentDataAccess.h"
#include "qel/data/FisaProprietateRecord.h"
#include "qel/data/ShowMessage.h"
#include "qel/shell/controls/MultiColumnCombo.h"
#include "qel/shell/controls/ReportListCtrl.h"
#include "qel/shell/controls/StatusColorDateCtrl.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/dialogs/ListLookups.h"
#include "qel/shell/registers/ParintiDlg.h"
#include "qel/shell/registers/PersonFields.h"
#include "qel/shell/registers/ProductionUnits.h"
#include "qel/shell/registers/ProprietarDlg.h"
#include "qel/shell/registers/ReferenceCombo.h"
#include "qel/shell/registers/UnitateProductieDlg.h"

#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace production_units;

namespace {

// A list of lines with a column of buttons at its right, in a titled group.
QGroupBox* LinesGroup(const char* title, CReportListCtrl* list,
                      std::initializer_list<QPushButton*> buttons)
{
    auto* group = new QGroupBox(QString::fromUtf8(title));
    auto* grid = new QGridLayout(group);
    list->setParent(group);
    list->setMinimumHeight(110);
    // The list spans one row per button plus one extra row, and that last row takes the stretch so
    // the buttons stay packed at the top. With three buttons the list spans rows 0 to 3, and row 3
    // stretches.
    grid->addWidget(list, 0, 0, static_cast<int>(buttons.size()) + 1, 1);
    int row = 0;
    for (QPushButton* button : buttons) {
        button->setParent(group);
        grid->addWidget(button, row++, 1);
    }
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(0, 1);
    return group;
}

void SetupLines(CReportListCtrl& list, std::initializer_list<const char*> titles,
                const std::vector<unsigned>& widths)
{
    list.SetColumns(titles);
    list.SetColumnWidths(widths);
    list.SetGridLines(true);
    // Several rows may be selected, but the delete and modify handlers act only on the first
    // selected one.
    list.SetSingleSelection(false);
    list.horizontalHeader()->setSectionsMovable(true);
    list.horizontalHeader()->setStretchLastSection(true);
}

// Runs a dialog modally with its zoom starting at the mouse position.
int RunAtMouse(CDialogEx& dialog)
{
    const QPoint origin = QCursor::pos();
    dialog.SetZoomOrigin(origin.x(), origin.y());
    return dialog.exec();
}

std::string Text(const QLineEdit* edit)
{
    return edit->text().toStdString();
}

}  // namespace

// Delegates to the main constructor with the program-wide theDb.
CFisaProprietateDlg::CFisaProprietateDlg(QWidget* parent)
    : CFisaProprietateDlg(theDb, parent)
{
}

CFisaProprietateDlg::CFisaProprietateDlg(CDataAccess& db, QWidget* parent)
    : CRegisterEditorDlg(146, "Fise de proprietate", parent)
    , m_db(db)
{
    m_nrCadastral = AddField("Nr. Cadastral", new QLineEdit, 1105);
    m_judet = AddField("Judet", new CMultiColumnCombo, 1011);
    m_localitate = AddField("Localitate", new CMultiColumnCombo, 1012);
    m_tipAct = AddField("Tip Act Prop", new CMultiColumnCombo, 1020);
    m_tipAct->SetSorted(true);
    m_nrAct = AddField("Nr.Act", new QLineEdit, 1106);
    // The Data label and the date control sit on the same row as the act number, after it.
    AddBesideLast(SetCtrlId(new QLabel(QStringLiteral("Data")), -1));
    m_data = SetCtrlId(new CStatusColorDateCtrl, 1016);
    AddBesideLast(m_data);
    m_tipProprietate = AddField("Tip Prop", new CMultiColumnCombo, 1021);
    m_tipProprietate->SetSorted(true);

    m_proprietari = SetCtrlId(new CReportListCtrl, 1000);
    QPushButton* adaugaProprietar = MakeButton(1002, "Adauga");
    QPushButton* stergeProprietar = MakeButton(1008, "Sterge");
    AddWide(LinesGroup("Nume proprietari (titulari)", m_proprietari,
                       {adaugaProprietar, stergeProprietar}));

    m_upList = SetCtrlId(new CReportListCtrl, 1001);
    QPushButton* adaugaUp = MakeButton(1010, "Adauga");
    QPushButton* modificaUp = MakeButton(1013, "Modifica");
    QPushButton* stergeUp = MakeButton(1014, "Sterge");
    AddWide(LinesGroup("Suprafete primite in proprietate", m_upList,
                       {adaugaUp, modificaUp, stergeUp}));

    QPushButton* parinti = MakeButton(1022, "&Fise Parinti");
    AddFooterButton(parinti);

    // Today's date is shown until a loaded deed replaces it.
    m_data->SetTime(DateTime::Now());
    OnSelEndOk(m_judet, this, [this] { OnJudetSelEndOk(); });
    connect(adaugaProprietar, &QPushButton::clicked, this, [this] { OnAdaugaProprietar(); });
    connect(stergeProprietar, &QPushButton::clicked, this, [this] { OnStergeProprietar(); });
    connect(adaugaUp, &QPushButton::clicked, this, [this] { OnAdaugaUp(); });
    connect(modificaUp, &QPushButton::clicked, this, [this] { OnModificaUp(); });
    connect(stergeUp, &QPushButton::clicked, this, [this] { OnStergeUp(); });
    connect(m_upList, &QAbstractItemView::doubleClicked, this, [this] { OnModificaUp(); });
    connect(parinti, &QPushButton::clicked, this, [this] { OnFiseParinti(); });
    ResizeToDialogUnits(345, 330);
}

void CFisaProprietateDlg::OnInitDialog()
{
    CRegisterEditorDlg::OnInitDialog();
    // 1105, the cadastral number, is not among the required fields.
    for (int id : {1011, 1012, 1020, 1021, 1106})
        AddRequired(id);
    m_data->SetColors(kRequiredEmptyColor, kRequiredFilledColor);
    SetupLines(*m_proprietari, {"Denumire proprietar", "PF / PJ"}, {300, 70});
    SetupLines(*m_upList, {"UP", "UA"}, {100, 300});
    for (CMultiColumnCombo* combo : {m_judet, m_localitate, m_tipAct, m_tipProprietate})
        SetupCombo(*combo, true);
    if (!m_db.FillCombo(m_judet, "Tip_Judet", "Denumire", "ID"))
        ShowMessage("Nu am putut incarca nomenclatorul de judete !");
    if (!m_db.FillCombo(m_tipAct, "Tip_Proprietate_Act", "Denumire", "ID"))
        ShowMessage("Nu am putut incarca nomenclatorul de proprietare act !");
    if (!m_db.FillComboByNivel("Tip_Proprietate_Fel", m_tipProprietate, 2))
        ShowMessage("Nu am putut incarca nomenclatorul de tip proprietate !");
    // A new deed (id -1) keeps the empty form; otherwise the editor's own deed is loaded.
    if (m_id != -1)
        LoadDeed(-1);
}

void CFisaProprietateDlg::OnJudetSelEndOk()
{
    // LoadDeed calls this too, between selecting the county and selecting the locality.
    person_fields::FillLocalities(*m_judet, *m_localitate, m_db);
}

void CFisaProprietateDlg::LoadDeed(int deedId)
{
    // Both lists are cleared first, so a take-over replaces their rows instead of adding to them.
    m_proprietari->DeleteAllRows();
    m_upList->DeleteAllRows();
    CFisaProprietateRecord record;
    record.id = deedId == -1 ? m_id : deedId;
    // The editor's own deed that could not be loaded must not be saved over with an empty form.
    if (!m_db.LoadFisaProprietate(&record) && deedId == -1)
        SetLoadFailed();
    // m_ups is taken from every load, a take-over included, but only the load of the editor's own
    // deed redraws the UP list here. OnFiseParinti redraws it after a take-over.
    m_ups = record.ups;

    m_nrCadastral->setText(QString::fromStdString(record.nr_cadastral));
    m_judet->SelectById(record.id_tip_judet);
    // The localities of the loaded county are filled before the locality is selected; otherwise
    // the combo would still hold the previous county's items.
    OnJudetSelEndOk();
    m_localitate->SelectById(record.id_tip_localitate);
    m_tipAct->SelectById(record.id_tip_proprietate_act);
    m_nrAct->setText(QString::fromStdString(record.nr_act));
    // The control always holds a date: a deed without one keeps the date shown.
    m_data->SetTime(record.data_act);
    m_tipProprietate->SelectById(record.id_tip_proprietate_fel);

    for (unsigned id : record.proprietari) {
        std::string name;
        std::string kind;
        (void)m_db.LoadProprietar(static_cast<int>(id), name, kind);
        AddOwnerRow(static_cast<int>(id), name, kind);
    }
    // Parent ids are taken only from the editor's own deed, so a take-over keeps the current
    // parents.
    if (deedId == -1) {
        RefillUpList();
        m_parinti = record.parinti;
    }
    m_proprietari->FinishFill();
    UpdateRequiredColors();
}

void CFisaProprietateDlg::AddOwnerRow(int personId, const std::string& name,
                                      const std::string& kind)
{
    // The person id is stored as the row's data. OnSalveaza collects it with CollectItemData into
    // record.proprietari.
    const int row = m_proprietari->AddRow(name);
    m_proprietari->SetCellText(row, 1, kind);
    m_proprietari->SetRowData(row, personId);
}

void CFisaProprietateDlg::RefillUpList()
{
    m_upList->DeleteAllRows();
    // Rows are added in m_ups order, so a row's fill index equals its index in m_ups even after
    // the list is sorted.
    for (const UpRow& up : m_ups) {
        const int row = m_upList->AddRow(up.nr_up);
        m_upList->SetCellText(row, 1, UaColumnText(up));
        m_upList->SetRowData(row, up.id);
    }
    m_upList->FinishFill();
}

void CFisaProprietateDlg::OnAdaugaProprietar()
{
    CProprietarDlg picker(m_db, this);
    // Cancel, or a picker closed with no choice (-1), leaves the owners unchanged.
    if (RunAtMouse(picker) != IdOk || picker.GetChosenId() == -1)
        return;
    AddOwnerRow(picker.GetChosenId(), picker.GetName(), picker.GetKindText());
    m_proprietari->FinishFill();
    m_proprietariChanged = 1;
}

void CFisaProprietateDlg::OnStergeProprietar()
{
    const int row = m_proprietari->GetFirstSelectedRow();
    if (row < 0)
        return;
    // Only the first selected row is removed, even when several are selected.
    m_proprietari->DeleteRows(row, 1);
    m_proprietariChanged = 1;
}

void CFisaProprietateDlg::OnAdaugaUp()
{
    CUnitateProductieDlg editor(m_db, this);
    // The editor starts from an empty UP. The result is marked UpRow::kNew before it joins m_ups.
    editor.SetRow(UpRow{});
    if (RunAtMouse(editor) != IdOk)
        return;
    UpRow up = editor.GetRow();
    up.state = UpRow::kNew;
    m_ups.push_back(std::move(up));
    m_upsChanged = 1;
    RefillUpList();
}

void CFisaProprietateDlg::OnModificaUp()
{
    // The list may be sorted: its rows follow the UPs by their fill order, not by position.
    const int index = m_upList->GetFirstSelectedFillIndex();
    // A fill index past the end of m_ups is ignored.
    if (index < 0 || static_cast<std::size_t>(index) >= m_ups.size())
        return;
    CUnitateProductieDlg editor(m_db, this);
    editor.SetRow(m_ups[static_cast<std::size_t>(index)]);
    if (RunAtMouse(editor) != IdOk)
        return;
    m_ups[static_cast<std::size_t>(index)] = editor.GetRow();
    m_upsChanged = 1;
    RefillUpList();
}

void CFisaProprietateDlg::OnStergeUp()
{
    const int index = m_upList->GetFirstSelectedFillIndex();
    if (index < 0)
        return;
    // RemoveUp receives the index into m_ups and the usage test as a lambda. On InUse or
    // CheckFailed only the message is shown; any other result counts as a removal, so the flag is
    // set and the list redrawn.
    const Removal removal = RemoveUp(m_ups, m_removedUps, static_cast<std::size_t>(index),
                                     [this](int id) { return m_db.IsUpUsedInQel(id); });
    if (removal == Removal::InUse) {
        ShowMessage(kUpInUseMessage);
        return;
    }
    if (removal == Removal::CheckFailed) {
        ShowMessage(kUpCheckFailedMessage);
        return;
    }
    m_upsChanged = 1;
    RefillUpList();
}

void CFisaProprietateDlg::OnFiseParinti()
{
    CParintiDlg parents(m_db, this);
    parents.SetParentIds(m_parinti);
    const int result = RunAtMouse(parents);
    // kTakeOverChanged runs both branches below: the form takes over the other deed, and the new
    // parent ids are kept. kTakeOverUnchanged runs only this branch, and kSavedChanged only the
    // second.
    if (result == CParintiDlg::kTakeOverChanged || result == CParintiDlg::kTakeOverUnchanged) {
        LoadDeed(parents.GetTakeOverId());
        // LoadDeed redraws the UP list only for the editor's own deed, so it is redrawn here.
        RefillUpList();
        // Both flags are set so the owners and UPs taken over go into the next save.
        m_upsChanged = 1;
        m_proprietariChanged = 1;
    }
    if (result == CParintiDlg::kSavedChanged || result == CParintiDlg::kTakeOverChanged) {
        m_parinti = parents.GetParentIds();
        m_parintiChanged = 1;
    }
}

void CFisaProprietateDlg::OnSalveaza()
{
    if (!ValidateRequired())
        return;
    CFisaProprietateRecord record;
    record.nr_cadastral = Text(m_nrCadastral);
    record.id_tip_judet = m_judet->GetSelectedId();
    record.id_tip_localitate = m_localitate->GetSelectedId();
    record.nr_act = Text(m_nrAct);
    record.data_act = m_data->GetTime();
    record.id_tip_proprietate_act = m_tipAct->GetSelectedId();
    record.id_tip_proprietate_fel = m_tipProprietate->GetSelectedId();
    record.id_persoana = theSettings.agentPersonId;
    // Each list enters the record only when its flag is set, and m_removedUps goes along with
    // m_ups.
    if (m_proprietariChanged)
        CollectItemData(record.proprietari, *m_proprietari);
    if (m_upsChanged) {
        record.ups = m_ups;
        record.removedUps = m_removedUps;
    }
    if (m_parintiChanged)
        record.parinti = m_parinti;
    record.id = m_id;
    if (!m_db.SaveFisaProprietate(&record)) {
        // The default save of the agent's data access reports nothing of its own.
        ShowMessage("Nu am putut salva fisa de proprietate !");
        return;
    }
    // On success, m_id takes the record's id as the save left it, so the caller can read it.
    m_id = record.id;
    accept();
}
