/*
 * Editor shared by the sorting and sawing reports; the m_sortare flag chooses which one it is. The
 * constructor builds the header (year, month, depots and, for sawing, the saw combo), the input
 * entry row and its list, and a results group with its own list. It also wires the buttons and the
 * input-list selection to handlers. The input and result data live in m_lines, which works
 * directly on m_record.lines; every add or remove goes through m_lines and then refills the
 * affected list. OnInitDialog fills the combos before loading, so the loaded ids can be selected.
 * Saving passes the same 1/0 flag as loading.
 */
#include "qel/documents/PvTransformareDlg.h"

#include "common/records/AppSettings.h"
#include "qel/data/AgentDataAccess.h"
#include "qel/data/CriteriaList.h"
#include "qel/data/ShowMessage.h"
#include "qel/documents/DocumentControls.h"
#include "qel/documents/TypedNumber.h"
#include "qel/shell/controls/MultiColumnCombo.h"
#include "qel/shell/controls/NumericEdit.h"
#include "qel/shell/controls/RangedNumericEdit.h"
#include "qel/shell/controls/ReportListCtrl.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/dialogs/NumberField.h"
#include "qel/shell/dialogs/EditValidation.h"
#include "qel/shell/dialogs/NumericText.h"
#include "qel/shell/registers/ReferenceCombo.h"

#include <QGridLayout>
#include <QLabel>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace documents;

namespace {

// The id_tip_gestiune_fel value FillDepots requires for the sawn-timber depot list.
constexpr int kSawnTimberKind = 2;
// Both lists use these columns and widths; the result rows put the input's species in the first
// column.
const std::vector<std::string> kColumns = {"Specie", "Sortiment", "Cantitate"};
const std::vector<unsigned> kWidths = {150, 270, 100};

// A quantity edit no wider than its numbers need.
CNumericEdit* MakeQuantity(int ctrlId, QWidget* parent)
{
    auto* edit = SetCtrlId(new CNumericEdit(parent), ctrlId);
    edit->setMaximumWidth(110);
    edit->setText(QStringLiteral("0"));
    return edit;
}

}  // namespace

// m_lines binds to m_record.lines in the initializer list, which works because the header declares
// m_record before m_lines.
CPvTransformareDlg::CPvTransformareDlg(int templateId, const char* caption, bool sortare,
                                       QWidget* parent)
    : CStockDocumentDlg(templateId, caption, parent)
    , m_sortare(sortare)
    , m_lines(m_record.lines, sortare)
{
    auto* header = new QGridLayout;
    header->setHorizontalSpacing(8);
    m_an = AddYearMonth(*header, this, m_luna);
    header->addWidget(MakeLabel(sortare ? "Gestiune" : "Gestiune Busteni", this), 1, 0);
    m_gestiune = MakeCombo(1012, this, true);
    header->addWidget(m_gestiune, 1, 1, 1, 4);
    // Only the sawing report creates these combos; in the sorting report they stay null, so every
    // later use is guarded by !m_sortare.
    if (!sortare) {
        header->addWidget(MakeLabel("Gestiune Cherestea", this), 2, 0);
        m_cherestea = MakeCombo(1013, this, true);
        header->addWidget(m_cherestea, 2, 1, 1, 4);
        header->addWidget(MakeLabel("Utilaj", this), 3, 0);
        m_utilaj = MakeCombo(1014, this, true);
        header->addWidget(m_utilaj, 3, 1, 1, 4);
        // Picking a sawn-timber depot refills the saw list for that depot.
        OnSelEndOk(m_cherestea, this, [this] { OnChereasteSelEnd(); });
    }
    Body()->addLayout(header);

    auto* inputs = new QGridLayout;
    inputs->setHorizontalSpacing(8);
    inputs->addWidget(MakeLabel("Specie", this), 0, 0);
    m_specie = MakeCombo(1032, this);
    inputs->addWidget(m_specie, 0, 1, 1, 2);
    inputs->addWidget(MakeLabel("Sortiment", this), 0, 3);
    m_sortiment = MakeCombo(1033, this);
    inputs->addWidget(m_sortiment, 0, 4, 1, 3);
    inputs->addWidget(MakeLabel("Cantitate", this), 1, 0);
    m_cantitate = MakeQuantity(1028, this);
    inputs->addWidget(m_cantitate, 1, 1);
    QPushButton* addInput = MakeButton(1026, "Adauga", this);
    QPushButton* removeInput = MakeButton(1027, "Sterge", this);
    inputs->addWidget(addInput, 1, 5);
    inputs->addWidget(removeInput, 1, 6);
    m_inputs = SetCtrlId(new CReportListCtrl(this), 1005);
    m_inputs->setMinimumHeight(110);
    inputs->addWidget(m_inputs, 2, 0, 1, 7);
    inputs->setColumnStretch(2, 1);
    inputs->setColumnStretch(4, 1);
    Body()->addLayout(inputs, 1);

    auto* box = new QGroupBox(QStringLiteral("Volume rezultate pe specii si sortimente"), this);
    auto* results = new QGridLayout(box);
    results->setHorizontalSpacing(8);
    results->addWidget(MakeLabel("Sortiment", box), 0, 0);
    m_rezultat = MakeCombo(1031, box);
    results->addWidget(m_rezultat, 0, 1);
    results->addWidget(MakeLabel("Cantitate", box), 0, 2);
    m_cantitateRezultat = MakeQuantity(1024, box);
    results->addWidget(m_cantitateRezultat, 0, 3);
    m_adaugaRezultat = MakeButton(1021, "Adauga", box);
    m_stergeRezultat = MakeButton(1023, "Sterge", box);
    results->addWidget(m_adaugaRezultat, 0, 4);
    results->addWidget(m_stergeRezultat, 0, 5);
    m_results = SetCtrlId(new CReportListCtrl(box), 1004);
    m_results->setMinimumHeight(90);
    results->addWidget(m_results, 1, 0, 1, 6);
    results->setColumnStretch(1, 3);
    results->setColumnStretch(3, 1);
    Body()->addWidget(box, 1);
    FinishLayout();

    connect(addInput, &QPushButton::clicked, this, [this] { OnAdaugaInput(); });
    connect(removeInput, &QPushButton::clicked, this, [this] { OnStergeInput(); });
    connect(m_adaugaRezultat, &QPushButton::clicked, this, [this] { OnAdaugaResult(); });
    connect(m_stergeRezultat, &QPushButton::clicked, this, [this] { OnStergeResult(); });
    // Every change of input selection refills the results list and enables or disables the result
    // buttons.
    connect(m_inputs->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { OnInputSelectionChanged(); });
    if (sortare)
        ResizeToDialogUnits(386, 316);
    else
        ResizeToDialogUnits(385, 337);
}

void CPvTransformareDlg::OnInitDialog()
{
    CStockDocumentDlg::OnInitDialog();
    for (int id : {1106, 1109, 1012})
        AddRequired(id);
    // The sawn-timber depot and the saw are required only in the sawing report.
    if (!m_sortare) {
        AddRequired(1013);
        AddRequired(1014);
    }
    // Filled before the load below so that SelectById finds the loaded depot ids.
    FillDepots();
    SetupLinesList(*m_inputs, kColumns, kWidths);
    SetupLinesList(*m_results, kColumns, kWidths);
    if (!theDb.FillSpecieCombo(m_specie, 3))
        ShowMessage("Nu am putut incarca specii !");
    // The only difference between the two reports' assortment lists is the third group argument: 0
    // for sorting, 1 for sawing.
    const int third = m_sortare ? 0 : 1;
    if (!theDb.FillSortimentComboByGroups(m_sortiment, 0, 1, third))
        ShowMessage("Nu am putut incarca sortimente !");
    if (!theDb.FillSortimentComboByGroups(m_rezultat, 0, 1, third))
        ShowMessage("Nu am putut incarca sortimente !");

    // A new report defaults to the current year and month; a loaded one replaces them with its
    // own.
    int year = CurrentYear();
    int month = CurrentMonth();
    if (m_id != -1) {
        m_record.id = m_id;
        if (!theDb.LoadPv(&m_record, m_sortare ? 1 : 0))
            SetLoadFailed();
        year = m_record.anul;
        month = m_record.luna;
        m_gestiune->SelectById(m_record.id_tip_gestiune);
        if (!m_sortare) {
            m_cherestea->SelectById(m_record.id_tip_gestiune_cherestea);
            // The saws are filled for the loaded depot before the saw is selected, because the saw
            // combo lists only that depot's saws.
            FillSaws(m_record.id_tip_gestiune_cherestea);
            m_utilaj->SelectById(m_record.id_tip_utilaj_date);
        }
        FillInputList();
    }
    // Brings the results list and result buttons in line with the input selection before the
    // dialog shows, both for new and loaded reports.
    OnInputSelectionChanged();
    m_an->setText(QString::number(year));
    m_luna->setText(QString::number(month));
}

void CPvTransformareDlg::FillDepots()
{
    if (m_sortare) {
        if (!theDb.FillCombo(m_gestiune, "Tip_Gestiune", "Denumire", "ID"))
            ShowMessage("Nu am putut incarca nomenclatorul de gestiuni !");
        return;
    }
    // Log depots are filtered only by the agent's person id; the sawn-timber depots are also
    // filtered by depot kind.
    CCriteriaList criteria;
    criteria.Add("id_tip_persoana_fj", theSettings.agentPersonId, "=");
    if (!theDb.FillComboWhere(m_gestiune, "Tip_Gestiune", "Denumire", "ID", criteria))
        ShowMessage("Nu am putut incarca nomenclatorul de gestiuni busteni!");
    // Cleared so the sawn-timber query does not keep the first query's criteria.
    criteria.Reset();
    criteria.Add("id_tip_gestiune_fel", kSawnTimberKind, "=");
    criteria.Add("id_tip_persoana_fj", theSettings.agentPersonId, "=");
    if (!theDb.FillComboWhere(m_cherestea, "Tip_Gestiune", "Denumire", "ID", criteria))
        ShowMessage("Nu am putut incarca nomenclatorul de gestiuni cherestea!");
}

void CPvTransformareDlg::FillSaws(int depotId)
{
    // Leaving the depot combo without changing it keeps the saws and the one chosen; a saw
    // still listed for the new depot stays chosen.
    const int chosen = m_utilaj->GetSelectedId();
    (void)RefillForKey(*m_utilaj, depotId, [&] {
        CCriteriaList criteria;
        criteria.Add("id_tip_gestiune", depotId, "=");
        return theDb.FillComboWhere(m_utilaj, "W_TIP_UTILAJ_DATE", "Denumire", "ID", criteria) != 0;
    });
    // Puts the earlier choice back if the refill changed the selection.
    if (chosen != -1 && m_utilaj->GetSelectedId() != chosen)
        m_utilaj->SelectById(chosen);
}

void CPvTransformareDlg::OnChereasteSelEnd()
{
    const int depot = m_cherestea->GetSelectedId();
    // With no depot selected, the saw list is left as it is.
    if (depot != -1)
        FillSaws(depot);
}

int CPvTransformareDlg::SelectedInput() const
{
    // Negative when no input row is selected, which is what every caller tests for.
    return m_inputs->GetFirstSelectedRow();
}

void CPvTransformareDlg::FillInputList()
{
    m_inputs->DeleteAllRows();
    int index = 0;
    // Rows are numbered in InputRows order, so a list row's position matches the index m_lines
    // uses.
    for (const auto& row : m_lines.InputRows())
        AddListRow(*m_inputs, row, index++);
    m_inputs->FinishFill();
}

void CPvTransformareDlg::FillResultList()
{
    m_results->DeleteAllRows();
    int index = 0;
    // ResultRows returns nothing for an invalid index, so the results list empties when no input
    // is selected.
    for (const auto& row : m_lines.ResultRows(SelectedInput()))
        AddListRow(*m_results, row, index++);
    m_results->FinishFill();
}

void CPvTransformareDlg::OnInputSelectionChanged()
{
    FillResultList();
    const bool selected = SelectedInput() >= 0;
    m_adaugaRezultat->setEnabled(selected);
    m_stergeRezultat->setEnabled(selected);
}

void CPvTransformareDlg::OnAdaugaInput()
{
    const int specie = m_specie->GetSelectedId();
    const int sortiment = m_sortiment->GetSelectedId();
    // An input needs both a species and an assortment; without them the click does nothing.
    if (specie == -1 || sortiment == -1)
        return;
    if (!ValidateQuantity(this, 1028))
        return;
    // A refused input (for example a repeated species and assortment in the sorting report) is
    // dropped with no message and no refill.
    if (!m_lines.AddInput({specie, EntryText(*m_specie, specie)},
                          {sortiment, EntryText(*m_sortiment, sortiment)},
                          LeadingDecimalValue(m_cantitate->text().toStdString())))
        return;
    // Refilling the input list can change the selection, so the results list and buttons are
    // synced again.
    FillInputList();
    OnInputSelectionChanged();
}

void CPvTransformareDlg::OnStergeInput()
{
    const int input = SelectedInput();
    // RemoveInput also removes that input's results; both lists are refreshed afterwards.
    if (input < 0 || !m_lines.RemoveInput(input))
        return;
    FillInputList();
    OnInputSelectionChanged();
}

void CPvTransformareDlg::OnAdaugaResult()
{
    const int input = SelectedInput();
    const int sortiment = m_rezultat->GetSelectedId();
    if (input < 0 || sortiment == -1)
        return;
    // The sum check runs before the quantity validation, so an oversized result shows the sum
    // message first. Both read the same edit text.
    if (!m_lines.ResultFits(input, LeadingDecimalValue(m_cantitateRezultat->text().toStdString()))) {
        ShowMessage(m_sortare ? "Suma cantitatilor rezultate in urma sortarii nu poate fi mai mare "
                                "decat cantitatea initiala !"
                              : "Suma cantitatilor rezultate in urma gaterarii nu poate fi mai "
                                "mare decat cantitatea initiala !");
        return;
    }
    if (!ValidateQuantity(this, 1024))
        return;
    // The quantity is parsed again from the edit; only the results list changes, since the input
    // rows are unaffected.
    if (m_lines.AddResult(input, {sortiment, EntryText(*m_rezultat, sortiment)},
                          LeadingDecimalValue(m_cantitateRezultat->text().toStdString())))
        FillResultList();
}

void CPvTransformareDlg::OnStergeResult()
{
    const int input = SelectedInput();
    // The result index is a row of the results list, which shows only the selected input's
    // results, so it matches RemoveResult's per-input index.
    const int result = m_results->GetFirstSelectedRow();
    if (input < 0 || result < 0)
        return;
    if (m_lines.RemoveResult(input, result))
        FillResultList();
}

bool CPvTransformareDlg::CheckControls()
{
    // The year must be between 1 and 3000 and the month between 1 and 12.
    return CheckIntegerFields({{m_an, 1, 3000}, {m_luna, 1, 12}});
}

void CPvTransformareDlg::CopyToRecord()
{
    m_record.anul = TextToInt(m_an->text().toStdString());
    m_record.luna = TextToInt(m_luna->text().toStdString());
    m_record.id_tip_gestiune = m_gestiune->GetSelectedId();
    // The sorting report leaves the record's sawn-timber depot and saw fields as they are.
    if (!m_sortare) {
        m_record.id_tip_gestiune_cherestea = m_cherestea->GetSelectedId();
        m_record.id_tip_utilaj_date = m_utilaj->GetSelectedId();
    }
}

int CPvTransformareDlg::SaveRecord()
{
    // Uses the same 1/0 sorting flag that LoadPv received.
    return theDb.SavePv(&m_record, m_sortare ? 1 : 0);
}
