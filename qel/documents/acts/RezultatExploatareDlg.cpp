/*
 * Edits the exploitation result as a set of notes, each with series, number and date, plus stock
 * lines of species, assortment, volume and firewood percent. All data lives in a
 * RezultatExploatareNotes model, which SetRows replaces. The two lists only show it again through
 * RefillNotes and RefillLines after each change. Columns, combos and the date are set up on first
 * show. Choosing a note in the upper list redraws the lines list from the model.
 */
#include "qel/documents/acts/RezultatExploatareDlg.h"

#include "common/base/DateTime.h"
#include "qel/data/ShowMessage.h"
#include "qel/documents/DocumentControls.h"
#include "qel/documents/StockLinesBlock.h"
#include "qel/shell/controls/MultiColumnCombo.h"
#include "qel/shell/controls/ReportListCtrl.h"
#include "qel/shell/controls/StatusColorDateCtrl.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/dialogs/EditValidation.h"
#include "qel/shell/dialogs/Gradient.h"
#include "qel/shell/dialogs/NumericText.h"
#include "qel/shell/registers/ReferenceCombo.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

using documents::MakeButton;
using documents::MakeCombo;
using documents::MakeDate;
using documents::MakeLabel;

namespace {

constexpr char kCaption[] = "Rezultatul exploatarii";

// Each box gets a control id, so the validation helpers can find it by number, as OnAdaugaLinie
// does with 1023 and 1024.
QLineEdit* MakeValue(int ctrlId, QWidget* parent)
{
    auto* edit = SetCtrlId(new QLineEdit(parent), ctrlId);
    edit->setFixedWidth(90);
    edit->setText(QStringLiteral("0"));
    return edit;
}

}  // namespace

// Uses the program's shared data access.
CRezultatExploatareDlg::CRezultatExploatareDlg(QWidget* parent)
    : CRezultatExploatareDlg(theDb, parent)
{
}

CRezultatExploatareDlg::CRezultatExploatareDlg(CDataAccess& db, QWidget* parent)
    : CDialogEx(kTemplateId, parent)
    , m_db(db)
{
    SetEnterMovesFocus(true);
    setWindowTitle(QString::fromUtf8(kCaption));
    auto* body = new QVBoxLayout(this);
    body->setContentsMargins(12, 12, 12, 12);
    body->setSpacing(8);

    auto* note = new QHBoxLayout;
    m_serie = SetCtrlId(new QLineEdit(this), 1025);
    m_numar = SetCtrlId(new QLineEdit(this), 1026);
    m_data = MakeDate(1016, this, false, true);
    note->addWidget(MakeLabel("Serie", this));
    note->addWidget(m_serie, 1);
    note->addSpacing(8);
    note->addWidget(MakeLabel("Numar", this));
    note->addWidget(m_numar, 1);
    note->addSpacing(8);
    note->addWidget(MakeLabel("Data", this));
    note->addWidget(m_data, 1);
    body->addLayout(note);

    auto* stock = new QGroupBox(QStringLiteral("Stocuri"), this);
    auto* grid = new QGridLayout(stock);
    grid->setHorizontalSpacing(8);
    m_specie = MakeCombo(1030, stock);
    m_sortiment = MakeCombo(1031, stock);
    m_volum = MakeValue(1023, stock);
    m_procent = MakeValue(1024, stock);
    // The firewood percentage stays disabled until OnSortimentSelEnd finds the chosen assortment
    // in the firewood group.
    m_procent->setEnabled(false);
    QPushButton* addLine = MakeButton(1021, "Adauga", stock);
    QPushButton* removeLine = MakeButton(1022, "Sterge", stock);
    m_linii = SetCtrlId(new CReportListCtrl(stock), 1004);
    m_linii->setMinimumHeight(120);
    grid->addWidget(MakeLabel("Specie", stock), 0, 0);
    grid->addWidget(m_specie, 0, 1, 1, 2);
    grid->addWidget(MakeLabel("Sortiment", stock), 0, 3);
    grid->addWidget(m_sortiment, 0, 4, 1, 3);
    auto* values = new QHBoxLayout;
    values->addWidget(m_volum);
    values->addSpacing(8);
    values->addWidget(MakeLabel("Din care lemn foc (%)", stock));
    values->addWidget(m_procent);
    values->addStretch(1);
    values->addWidget(addLine);
    values->addWidget(removeLine);
    grid->addWidget(MakeLabel("Volum (mc)", stock), 1, 0);
    grid->addLayout(values, 1, 1, 1, 6);
    grid->addWidget(m_linii, 2, 0, 1, 7);
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(4, 1);
    body->addWidget(stock, 1);

    auto* notes = new QHBoxLayout;
    m_avize = SetCtrlId(new CReportListCtrl(this), 1006);
    m_avize->setMinimumHeight(110);
    QPushButton* addNote = MakeButton(1003, "&Adauga", this);
    QPushButton* removeNote = MakeButton(1007, "&Sterge", this);
    auto* noteButtons = new QVBoxLayout;
    noteButtons->addWidget(addNote);
    noteButtons->addWidget(removeNote);
    noteButtons->addStretch(1);
    notes->addWidget(m_avize, 1);
    notes->addLayout(noteButtons);
    body->addLayout(notes, 1);

    auto* closing = new QHBoxLayout;
    QPushButton* cancel = MakeButton(2, "&Renunta", this);
    closing->addStretch(1);
    closing->addWidget(cancel);
    body->addLayout(closing);

    connect(addLine, &QPushButton::clicked, this, [this] { OnAdaugaLinie(); });
    connect(removeLine, &QPushButton::clicked, this, [this] { OnStergeLinie(); });
    connect(addNote, &QPushButton::clicked, this, [this] { OnAdaugaAviz(); });
    connect(removeNote, &QPushButton::clicked, this, [this] { OnStergeAviz(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    // Watching selection changes, rather than clicks, also catches keyboard moves and a cleared
    // selection.
    connect(m_avize->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { OnAvizSelectionChanged(); });
    // The percent field follows the assortment only once a choice is confirmed in the combo.
    OnSelEndOk(m_sortiment, this, [this] { OnSortimentSelEnd(); });
    ResizeToDialogUnits(390, 300);
}

void CRezultatExploatareDlg::SetRows(const RezultatExploatareArray& rows)
{
    // Before initialisation the lists have no columns yet, so the rows are only stored;
    // OnInitDialog draws the notes later.
    m_notes = RezultatExploatareNotes(rows);
    if (m_initialized) {
        RefillNotes();
        RefillLines();
    }
}

void CRezultatExploatareDlg::EnsureInitialized()
{
    // The flag is set before OnInitDialog runs, so a second call or a nested show cannot run it
    // twice.
    if (m_initialized)
        return;
    m_initialized = true;
    OnInitDialog();
}

void CRezultatExploatareDlg::showEvent(QShowEvent* event)
{
    // Initialisation comes before the base show, so the dialog appears already filled.
    EnsureInitialized();
    CDialogEx::showEvent(event);
}

void CRezultatExploatareDlg::ShowValidationMessage(int x, int y, const std::string& text)
{
    ShowMessageAt(x, y, text);
}

void CRezultatExploatareDlg::OnInitDialog()
{
    SetBackground({}, {}, 0, BackgroundGradient, kGradientColor1, kGradientColor2);
    // A new note's date starts at the current time.
    m_data->SetTime(DateTime::Now());
    documents::SetupLinesList(*m_avize, {"Serie", "Numar", "Data"}, {100, 100, 100});
    documents::SetupLinesList(*m_linii, {"Specie", "Sortiment", "Cantitate"}, {150, 270, 100});
    // A failed combo fill is reported, but the dialog still opens.
    if (!m_db.FillSpecieCombo(m_specie, 3))
        ShowMessage("Nu am putut incarca specii !");
    if (!m_db.FillSortimentComboByGroups(m_sortiment, 0, 1, 1))
        ShowMessage("Nu am putut incarca sortimente !");
    // Only the notes are drawn here; the lines list is drawn when a note is chosen.
    RefillNotes();
}

void CRezultatExploatareDlg::RefillNotes()
{
    m_avize->DeleteAllRows();
    const RezultatExploatareArray& notes = m_notes.Notes();
    // notes and cells run in parallel by index, and each list row carries its note's id as data.
    const auto cells = m_notes.NoteCells();
    for (std::size_t i = 0; i < notes.size(); ++i)
        documents::AddListRow(*m_avize, cells[i], notes[i].id);
    m_avize->FinishFill();
}

void CRezultatExploatareDlg::RefillLines()
{
    m_linii->DeleteAllRows();
    for (const RezultatExploatareNotes::LineRow& row : m_notes.LineRows())
        documents::AddListRow(*m_linii, row.cells, static_cast<int>(row.specie));
    m_linii->FinishFill();
}

void CRezultatExploatareDlg::OnAvizSelectionChanged()
{
    // The note last clicked (or reached with the arrow keys) among the selected ones.
    int row = m_avize->currentIndex().row();
    // With no current row, or a current row outside the selection (for example after a ctrl-click
    // removed it), the first selected row is used instead.
    if (row < 0 || !m_avize->selectionModel()->isRowSelected(row, {}))
        row = m_avize->GetFirstSelectedRow();
    const bool wasChosen = m_notes.ChosenNote() >= 0;
    m_notes.ChooseNote(row);
    // Redraws when a note is chosen now or was chosen before, so clearing the selection also
    // empties the lines list. A selection change with nothing chosen before or after redraws
    // nothing.
    if (row >= 0 || wasChosen)
        RefillLines();
}

void CRezultatExploatareDlg::OnSortimentSelEnd()
{
    const int sortiment = m_sortiment->GetSelectedId();
    // With no assortment selected, the percent field keeps its state.
    if (sortiment == -1)
        return;
    // Only a result of exactly 1 enables the percent field.
    m_procent->setEnabled(m_db.IsSortimentInGroup(sortiment, CStockLinesBlock::kFirewoodGroup) == 1);
}

void CRezultatExploatareDlg::OnAdaugaLinie()
{
    const int specie = m_specie->GetSelectedId();
    const int sortiment = m_sortiment->GetSelectedId();
    // Without both a species and an assortment, the click does nothing and shows no message.
    if (specie == -1 || sortiment == -1)
        return;
    // Both checks go through control ids. A negative volume or an invalid percentage adds nothing,
    // and the lines are redrawn only when the model accepts the line.
    if (!ValidateNonNegative(this, 1023) || !ValidatePercent(this, 1024))
        return;
    // The percentage counts as typed, also when the assortment cannot hold firewood.
    if (m_notes.AddLine({specie, EntryText(*m_specie, specie)},
                        {sortiment, EntryText(*m_sortiment, sortiment)}, documents::EditValue(*m_volum),
                        documents::EditValue(*m_procent)))
        RefillLines();
}

void CRezultatExploatareDlg::OnStergeLinie()
{
    // The model decides whether the selected row can be removed; the list is redrawn only when it
    // was.
    if (m_notes.RemoveLine(m_linii->GetFirstSelectedRow()))
        RefillLines();
}

void CRezultatExploatareDlg::OnAdaugaAviz()
{
    // Series and number are passed as typed, even when empty, and the notes list is redrawn after
    // every add.
    m_notes.AddNote(m_serie->text().toStdString(), m_numar->text().toStdString(),
                    m_data->GetTime());
    RefillNotes();
}

void CRezultatExploatareDlg::OnStergeAviz()
{
    // As with lines, the notes list is redrawn only when the model removed the selected note.
    if (m_notes.RemoveNote(m_avize->GetFirstSelectedRow()))
        RefillNotes();
}
