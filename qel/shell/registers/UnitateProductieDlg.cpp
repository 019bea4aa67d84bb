/*
 * Edits a UpRow in memory. The caller sets it with SetRow; the dialog shows its UP number, name
 * and UA list, and Adauga, Modifica and Sterge change its UA vector before the list is redrawn.
 * OnSalveaza only copies the UP fields back, marks the row edited and accepts; the caller reads
 * the result with GetRow. The database is asked only whether an act uses a UA about to be removed.
 * Each list row maps to its UaRow through its fill index, so sorting the list does not misdirect
 * edits.
 */
#include "qel/shell/registers/UnitateProductieDlg.h"

#include "qel/data/AgentDataAccess.h"
#include "qel/data/ShowMessage.h"
#include "qel/shell/controls/NumericEdit.h"
#include "qel/shell/controls/ReportListCtrl.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/dialogs/EditValidation.h"
#include "qel/shell/registers/ProductionUnits.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace production_units;

CUnitateProductieDlg::CUnitateProductieDlg(QWidget* parent)
    : CUnitateProductieDlg(theDb, parent)
{
}

CUnitateProductieDlg::CUnitateProductieDlg(CDataAccess& db, QWidget* parent)
    : CRegisterEditorDlg(150, "Unitate de productie", parent)
    , m_db(db)
{
    // The dialog works on a row handed in rather than on a record id, so its caption gets no
    // suffix.
    SetCaptionSuffix(false);
    m_nrUp = AddField("Nr. UP", new QLineEdit, 1105);
    m_denumire = AddField("Denumire UP", new QLineEdit, 1106);

    auto* group = new QGroupBox(QStringLiteral("UA-uri Asociate"));
    auto* grid = new QGridLayout(group);
    // The UA edits sit inside the group rather than on form rows, so they take their ids through
    // SetCtrlId and are never required fields.
    m_cod = SetCtrlId(new QLineEdit(group), 1107);
    m_suprafata = SetCtrlId(new CNumericEdit(group), 1108);
    m_panta = SetCtrlId(new CNumericEdit(group), 1109);
    const std::pair<const char*, QWidget*> fields[] = {
        {"Nr. ua", m_cod}, {"Suprafata (ha)", m_suprafata}, {"PantaG", m_panta}};
    int row = 0;
    for (const auto& [label, edit] : fields) {
        auto* text = SetCtrlId(new QLabel(QString::fromUtf8(label), group), -1);
        text->setBuddy(edit);
        grid->addWidget(text, row, 0);
        grid->addWidget(edit, row, 1);
        ++row;
    }
    QPushButton* adauga = MakeButton(1024, "&Adauga");
    QPushButton* modifica = MakeButton(1026, "&Modifica");
    QPushButton* sterge = MakeButton(1025, "&Sterge");
    row = 0;
    // The buttons fill column 2, one on each of the three label and edit rows.
    for (QPushButton* button : {adauga, modifica, sterge}) {
        button->setParent(group);
        grid->addWidget(button, row++, 2);
    }
    m_uas = SetCtrlId(new CReportListCtrl(group), 1000);
    m_uas->setMinimumHeight(140);
    // The list spans all three columns on row 3, below the edits and buttons.
    grid->addWidget(m_uas, 3, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    AddWide(group);

    connect(adauga, &QPushButton::clicked, this, [this] { OnAdauga(); });
    connect(modifica, &QPushButton::clicked, this, [this] { OnModifica(); });
    connect(sterge, &QPushButton::clicked, this, [this] { OnSterge(); });
    connect(m_uas->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { OnUaSelected(); });
    ResizeToDialogUnits(230, 230);
}

void CUnitateProductieDlg::OnInitDialog()
{
    CRegisterEditorDlg::OnInitDialog();
    AddRequired(1105);
    AddRequired(1106);
    m_uas->SetColumns({"Cod", "Suprafata", "PantaG"});
    m_uas->SetColumnWidths({100, 70, 70});
    m_uas->SetGridLines(true);
    // Several rows can be selected; Modifica and Sterge act only on the first.
    m_uas->SetSingleSelection(false);
    m_uas->horizontalHeader()->setSectionsMovable(true);
    Refill();
}

void CUnitateProductieDlg::Refill()
{
    // Refill also rewrites the UP edits from m_row, so callers that change the UAs call
    // TakeUpFields first to keep what was typed.
    m_uas->DeleteAllRows();
    m_nrUp->setText(QString::fromStdString(m_row.nr_up));
    m_denumire->setText(QString::fromStdString(m_row.denumire));
    for (const UaRow& ua : m_row.uas)
        ShowUaRow(m_uas->AddRow(ua.cod), ua);
    m_uas->FinishFill();
    UpdateRequiredColors();
}

void CUnitateProductieDlg::ShowUaRow(int row, const UaRow& ua)
{
    m_uas->SetCellText(row, 0, ua.cod);
    m_uas->SetCellText(row, 1, FormatUaNumber(ua.suprafata));
    m_uas->SetCellText(row, 2, FormatUaNumber(ua.panta));
    m_uas->SetRowData(row, ua.id);
}

void CUnitateProductieDlg::TakeUpFields()
{
    m_row.nr_up = m_nrUp->text().toStdString();
    m_row.denumire = m_denumire->text().toStdString();
}

void CUnitateProductieDlg::OnUaSelected()
{
    // The list may be sorted: its rows follow the UAs by their fill order, not by position.
    const int index = m_uas->GetFirstSelectedFillIndex();
    // With no selection, or an index past the vector, the UA edits stay as they are.
    if (index < 0 || static_cast<std::size_t>(index) >= m_row.uas.size())
        return;
    const UaRow& ua = m_row.uas[static_cast<std::size_t>(index)];
    m_cod->setText(QString::fromStdString(ua.cod));
    m_suprafata->setText(QString::fromStdString(FormatUaNumber(ua.suprafata)));
    m_panta->setText(QString::fromStdString(FormatUaNumber(ua.panta)));
}

bool CUnitateProductieDlg::ReadUaFields(UaRow& ua)
{
    if (!ValidateNonNegative(this, 1108) || !ValidateNonNegative(this, 1109))
        return false;
    double suprafata = 0;
    double panta = 0;
    // Both numbers must pass the non-negative check and parse before ua is touched, so a failed
    // read leaves ua unchanged.
    if (!ReadNumberField(this, 1108, suprafata) || !ReadNumberField(this, 1109, panta))
        return false;
    ua.cod = m_cod->text().toStdString();
    ua.suprafata = suprafata;
    ua.panta = panta;
    return true;
}

void CUnitateProductieDlg::OnAdauga()
{
    UaRow ua;
    if (!ReadUaFields(ua))
        return;
    TakeUpFields();
    // The new UA is flagged modificat = 1 and appended at the end of the vector.
    ua.modificat = 1;
    m_row.uas.push_back(ua);
    Refill();
}

void CUnitateProductieDlg::OnModifica()
{
    const int row = m_uas->GetFirstSelectedRow();
    // The first selected row is found by its position and turned into a fill index to reach its
    // UaRow.
    const int index = m_uas->GetFillIndex(row);
    if (index < 0 || static_cast<std::size_t>(index) >= m_row.uas.size())
        return;
    UaRow& ua = m_row.uas[static_cast<std::size_t>(index)];
    // The edits go on a copy, which replaces the stored UA only after it reads and is marked, so a
    // refused edit changes nothing.
    UaRow edited = ua;
    if (!ReadUaFields(edited))
        return;
    MarkEdited(edited);
    ua = edited;
    // Only this row is redrawn; the UP edits are not rewritten, so no TakeUpFields is needed.
    ShowUaRow(row, ua);
    m_uas->RedrawRow(row);
}

void CUnitateProductieDlg::OnSterge()
{
    const int index = m_uas->GetFirstSelectedFillIndex();
    if (index < 0)
        return;
    // RemoveUa may call back with the UA's id to ask whether an act uses it. Its result picks a
    // message or lets the list be rebuilt.
    const Removal removal = RemoveUa(m_row, static_cast<std::size_t>(index),
                                     [this](int id) { return m_db.IsUaUsedInQel(id); });
    if (removal == Removal::InUse) {
        ShowMessage(kUaInUseMessage);
        return;
    }
    if (removal == Removal::CheckFailed) {
        ShowMessage(kUaCheckFailedMessage);
        return;
    }
    // What was typed into the UP's own fields stays.
    TakeUpFields();
    Refill();
}

void CUnitateProductieDlg::OnSalveaza()
{
    if (!ValidateRequired())
        return;
    TakeUpFields();
    // Only the two required UP fields are validated here, because each UA's numbers were checked
    // when it was added or changed.
    MarkEdited(m_row);
    accept();
}
