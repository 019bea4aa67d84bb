/*
 * Builds and runs the depot editor. The constructor lays out three parts: the permanent/temporary
 * and kind radio groups, the name and address fields, and a machine box with a combo, a list and
 * add/remove buttons. OnInitDialog fills the machine combo first and only then loads an existing
 * depot, because each stored machine id takes its row text from that combo. OnAdauga and OnSterge
 * change only the list on screen. OnSalveaza validates, reads every control and each row's machine
 * id into a CGestiuneRecord, and closes with accept once the save succeeds.
 */
#include "qel/shell/registers/GestiuneDlg.h"

#include "common/records/AppSettings.h"
#include "qel/data/AgentDataAccess.h"
#include "qel/data/ExportedTextLengths.h"
#include "qel/data/GestiuneRecord.h"
#include "qel/data/ShowMessage.h"
#include "qel/shell/controls/MultiColumnCombo.h"
#include "qel/shell/controls/ReportListCtrl.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/dialogs/ListLookups.h"
#include "qel/shell/dialogs/MultiLineField.h"
#include "qel/shell/dialogs/TextLimit.h"
#include "qel/shell/registers/ReferenceCombo.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// A row of radio buttons with their control ids; the group numbers them from 0.
QButtonGroup* AddRadios(QWidget* owner, QHBoxLayout* row,
                        std::initializer_list<std::pair<int, const char*>> buttons)
{
    // Group ids are the buttons' positions in the order given (0, 1, 2), not their control ids;
    // CheckIndex and checkedId work with these positions, so {1012, 1013, 1017} become kinds 0, 1
    // and 2.
    auto* group = new QButtonGroup(owner);
    int index = 0;
    for (const auto& [id, text] : buttons) {
        auto* radio = SetCtrlId(new QRadioButton(QString::fromUtf8(text), owner), id);
        group->addButton(radio, index++);
        row->addWidget(radio);
    }
    row->addStretch(1);
    return group;
}

// Checks the button whose group id equals index and unchecks the rest. Exclusivity is switched off
// for the loop because an exclusive group ignores unchecking its checked button; switching it back
// on restores the one-of-many rule.
void CheckIndex(QButtonGroup* group, int index)
{
    // An index that no button has leaves none set.
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons())
        button->setChecked(group->id(button) == index);
    group->setExclusive(true);
}

}  // namespace

CGestiuneDlg::CGestiuneDlg(QWidget* parent)
    : CRegisterEditorDlg(139, "Gestiuni", parent)
{
    auto* kindBox = new QWidget;
    auto* kindRow = new QHBoxLayout(kindBox);
    kindRow->setContentsMargins(0, 0, 0, 0);
    // Position 0 is permanent and 1 is temporary; OnInitDialog checks record.temporara as that
    // position, and OnSalveaza stores 1 only for position 1.
    m_temporara = AddRadios(kindBox, kindRow, {{1018, "Gestiune permanenta"},
                                               {1019, "Gestiune temporara"}});
    AddWide(kindBox);
    m_denumire = AddField("Denumire", new QLineEdit, 1105);
    auto* tipBox = new QWidget;
    auto* tipRow = new QHBoxLayout(tipBox);
    tipRow->setContentsMargins(0, 0, 0, 0);
    // Kind positions 0..2 map to id_tip 1..3: OnInitDialog checks id_tip - 1 and OnSalveaza stores
    // position + 1, so Cherestea at position 1 is saved as id_tip 2.
    m_tip = AddRadios(tipBox, tipRow, {{1012, "Bustean"}, {1013, "Cherestea"}, {1017, "Altele"}});
    AddField("Tip", tipBox, -1);
    m_adresa = AddField("Adresa", new QPlainTextEdit, 1106);
    m_adresa->setTabChangesFocus(true);
    // Two name-field heights plus 8 pixels, so a 22-pixel line edit gives a 52-pixel address box.
    m_adresa->setFixedHeight(m_denumire->sizeHint().height() * 2 + 8);
    LimitText(m_denumire, exported_text::kDepotName);
    LimitText(m_adresa, exported_text::kAddress);

    auto* group = new QGroupBox(QStringLiteral("Utilaje folosite in aceasta gestiune"));
    auto* grid = new QGridLayout(group);
    m_utilaj = SetCtrlId(new CMultiColumnCombo(group), 1014);
    m_utilaj->SetSorted(true);
    QPushButton* add = MakeButton(1015, "Adauga");
    QPushButton* remove = MakeButton(1016, "Sterge");
    add->setParent(group);
    remove->setParent(group);
    // Each row carries its machine id as row data; ListHasItemData checks it against duplicates,
    // and CollectItemData gathers it for saving.
    m_utilaje = SetCtrlId(new CReportListCtrl(group), 1000);
    m_utilaje->setMinimumHeight(110);
    grid->addWidget(m_utilaj, 0, 0);
    grid->addWidget(add, 0, 1);
    grid->addWidget(m_utilaje, 1, 0, 2, 1);
    grid->addWidget(remove, 1, 1, Qt::AlignTop);
    grid->setColumnStretch(0, 1);
    AddWide(group);
    // The form's order: the machine to add, the list, then its two buttons.
    setTabOrder(m_utilaj, m_utilaje);
    setTabOrder(m_utilaje, add);
    setTabOrder(add, remove);

    connect(add, &QPushButton::clicked, this, [this] { OnAdauga(); });
    connect(remove, &QPushButton::clicked, this, [this] { OnSterge(); });
    // Defaults for a new depot are permanent and the first kind; OnInitDialog replaces both when
    // it loads a record.
    CheckIndex(m_temporara, 0);
    CheckIndex(m_tip, 0);
    ResizeToDialogUnits(250, 250);
}

void CGestiuneDlg::OnInitDialog()
{
    CRegisterEditorDlg::OnInitDialog();
    AddRequired(1105);
    m_utilaje->SetColumns({"Utilaje"});
    m_utilaje->SetColumnWidths({220});
    m_utilaje->SetGridLines(true);
    m_utilaje->SetSingleSelection(false);
    SetupCombo(*m_utilaj, false);
    // A failed fill is reported but the dialog still opens; rows added afterwards then find no
    // text for their machine ids in the combo.
    if (!theDb.FillCombo(m_utilaj, "Tip_Utilaj_date", "Denumire", "ID"))
        ShowMessage("Nu am putut incarca nomenclatorul de utilaje !");
    // -1 means a new depot, so nothing is loaded and the constructor's defaults stay.
    if (m_id == -1)
        return;
    CGestiuneRecord record;
    record.id = m_id;
    // A failed load is flagged, but the fields below are still set from whatever the record holds.
    if (!theDb.LoadGestiune(&record))
        SetLoadFailed();
    SetLimitedText(m_denumire, record.denumire);
    SetLimitedText(m_adresa, record.adresa);
    CheckIndex(m_temporara, record.temporara);
    // id_tip 1..3 becomes position 0..2; any other value, such as 0 or -1, leaves no kind checked.
    CheckIndex(m_tip, record.id_tip - 1);
    for (unsigned id : record.utilaje)
        AddMachineRow(static_cast<int>(id));
    UpdateRequiredColors();
}

void CGestiuneDlg::AddMachineRow(int machineId)
{
    // The row's text is the combo's entry for this id, so it depends on the combo being filled
    // beforehand.
    const int row = m_utilaje->AddRow(EntryText(*m_utilaj, machineId));
    m_utilaje->SetRowData(row, machineId);
    m_utilaje->FinishFill();
}

void CGestiuneDlg::OnAdauga()
{
    const int machineId = m_utilaj->GetSelectedId();
    // -1 means no machine is chosen in the combo; a machine already in the list is not added a
    // second time.
    if (machineId == -1 || ListHasItemData(*m_utilaje, machineId))
        return;
    AddMachineRow(machineId);
}

void CGestiuneDlg::OnSterge()
{
    // The list allows several selected rows, but only the first of them is removed.
    const int row = m_utilaje->GetFirstSelectedRow();
    if (row >= 0)
        m_utilaje->DeleteRows(row, 1);
}

void CGestiuneDlg::OnSalveaza()
{
    // Both checks run before the record is built, so a failed check leaves the dialog open and
    // unchanged.
    if (!ValidateRequired() || !ValidateTextLimits(this))
        return;
    CGestiuneRecord record;
    record.id = m_id;
    // Any position other than 1, including -1 when nothing is checked, saves as permanent (0).
    record.temporara = m_temporara->checkedId() == 1 ? 1 : 0;
    record.denumire = m_denumire->text().toStdString();
    // With no kind checked, -1 is saved; otherwise the position plus one.
    record.id_tip = m_tip->checkedId() < 0 ? -1 : m_tip->checkedId() + 1;
    record.adresa = TextToSave(m_adresa);
    // The depot always belongs to the person the application is set up for.
    record.id_persoana = theSettings.agentPersonId;
    std::vector<unsigned> machines;
    CollectItemData(machines, *m_utilaje);
    record.utilaje = std::move(machines);
    // On failure the dialog stays open and m_id keeps its previous value.
    if (!theDb.SaveGestiune(&record))
        return;
    // m_id takes the id that SaveGestiune left in the record, so a new depot's id can still be
    // read after accept closes the dialog.
    m_id = record.id;
    accept();
}
