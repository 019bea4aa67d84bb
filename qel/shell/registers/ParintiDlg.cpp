/*
 * Edits a list of parent deed ids for its caller. The caller sets the ids before exec;
 * OnInitDialog turns each id into a row whose text comes from the deed combo, and the add and
 * remove buttons set a change flag. The combo is filled through the data access given to the
 * constructor, which is theDb for the one-argument form. OnSalveaza and OnPreia write nothing to
 * the database: they copy the rows' ids back into m_parentIds (OnPreia only when the list changed)
 * and close with a code that says whether the list changed and whether a deed was chosen to take
 * over.
 */
#include "qel/shell/registers/ParintiDlg.h"

#include "qel/data/AgentDataAccess.h"
#include "qel/data/ShowMessage.h"
#include "qel/shell/controls/MultiColumnCombo.h"
#include "qel/shell/controls/ReportListCtrl.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/dialogs/ListLookups.h"
#include "qel/shell/registers/FiseProprietateListDlg.h"
#include "qel/shell/registers/ReferenceCombo.h"
#include "qel/shell/registers/RegisterCommands.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QPushButton>

CParintiDlg::CParintiDlg(QWidget* parent)
    : CParintiDlg(theDb, parent)
{
}

CParintiDlg::CParintiDlg(CDataAccess& db, QWidget* parent)
    : CRegisterEditorDlg(148, "Parinti", parent)
    , m_db(db)
{
    SetCaptionSuffix(false);
    m_fisa = AddField("Fise proprietate", new CMultiColumnCombo, 1020);
    QPushButton* selecteaza = MakeButton(1023, "Selecteaza");
    AddBesideLast(selecteaza);

    auto* lines = new QWidget;
    auto* grid = new QGridLayout(lines);
    grid->setContentsMargins(0, 0, 0, 0);
    m_list = SetCtrlId(new CReportListCtrl(lines), 1000);
    m_list->setMinimumHeight(130);
    QPushButton* adauga = MakeButton(1024, "&Adauga");
    QPushButton* sterge = MakeButton(1025, "&Sterge");
    adauga->setParent(lines);
    sterge->setParent(lines);
    grid->addWidget(m_list, 0, 0, 3, 1);
    grid->addWidget(adauga, 0, 1);
    grid->addWidget(sterge, 1, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(0, 1);
    AddWide(lines);
    QPushButton* preia = MakeButton(1004, "&Preia Informatiile elementului selectat din lista");
    preia->setParent(this);
    AddWide(preia);

    connect(selecteaza, &QPushButton::clicked, this, [this] { OnSelecteaza(); });
    connect(adauga, &QPushButton::clicked, this, [this] { OnAdauga(); });
    connect(sterge, &QPushButton::clicked, this, [this] { OnSterge(); });
    connect(preia, &QPushButton::clicked, this, [this] { OnPreia(); });
    ResizeToDialogUnits(270, 170);
}

void CParintiDlg::OnInitDialog()
{
    CRegisterEditorDlg::OnInitDialog();
    SetupReferenceCombo(*m_fisa, {300, 50}, false);
    // The combo is filled before the rows are added, because AddDeedRow takes each row's text from
    // this combo's edit text.
    if (!m_db.FillComboTwoColumns(m_fisa, "W_Fise_proprietate_combo", "proprietar",
                                   "nr_cadastral", "ID", 1))
        ShowMessage("Nu am putut incarca nomenclatorul de fise de proprietate!");
    m_list->SetColumns({"Numar Act"});
    m_list->SetColumnWidths({220});
    m_list->SetGridLines(true);
    m_list->SetSingleSelection(false);
    m_list->horizontalHeader()->setSectionsMovable(true);
    m_list->horizontalHeader()->setStretchLastSection(true);
    // Ids set before exec are listed here without setting m_changed, so opening and saving without
    // edits returns kSavedUnchanged.
    for (unsigned id : m_parentIds)
        AddDeedRow(static_cast<int>(id));
}

void CParintiDlg::AddDeedRow(int deedId)
{
    // The combo's edit text (owner and cadastral number); a deed that the combo does not hold
    // gets an empty row, never the text of the deed selected before it.
    const bool found = m_fisa->SelectById(deedId) != -1;
    const int row = m_list->AddRow(found ? m_fisa->State().EditText() : std::string());
    // Each lookup moves the combo's selection, so after opening, the combo can show the last
    // parent deed it found instead of being empty.
    m_list->SetRowData(row, deedId);
    m_list->FinishFill();
}

void CParintiDlg::OnSelecteaza()
{
    const int id = PickFromRegister(CFiseProprietateListDlg::kTemplateId, this);
    // The picker returns -1 when nothing is chosen; a chosen deed is only selected in the combo,
    // and adding it still needs "&Adauga".
    if (id != -1)
        m_fisa->SelectById(id);
}

void CParintiDlg::OnAdauga()
{
    const int id = m_fisa->GetSelectedId();
    // -1 means no deed is selected; a deed already in the list is not added twice.
    if (id == -1 || ListHasItemData(*m_list, id))
        return;
    AddDeedRow(id);
    m_changed = 1;
}

void CParintiDlg::OnSterge()
{
    const int row = m_list->GetFirstSelectedRow();
    if (row < 0)
        return;
    // Only the first selected row is removed.
    m_list->DeleteRows(row, 1);
    m_changed = 1;
}

void CParintiDlg::OnPreia()
{
    const int row = m_list->GetFirstSelectedRow();
    if (row < 0) {
        ShowMessage("Selectati mai intai un element din lista !");
        return;
    }
    m_takeOverId = m_list->GetRowData(row);
    // Without a change, m_parentIds keeps the caller's ids, so after kTakeOverUnchanged they read
    // back exactly as they were passed in.
    if (m_changed) {
        CollectItemData(m_parentIds, *m_list);
        done(kTakeOverChanged);
    } else {
        done(kTakeOverUnchanged);
    }
}

void CParintiDlg::OnSalveaza()
{
    // The rows are always copied back, so after either save code m_parentIds matches the list on
    // screen.
    CollectItemData(m_parentIds, *m_list);
    done(m_changed ? kSavedChanged : kSavedUnchanged);
}
