#include "qel/documents/acts/NrArboriPageDlg.h"

#include "qel/data/ShowMessage.h"
#include "qel/documents/acts/CalculGrid.h"
#include "qel/documents/acts/CalculGrids.h"
#include "qel/documents/acts/CalculQelDlg.h"
#include "qel/documents/acts/SpeciiPageDlg.h"
#include "qel/documents/acts/UaPageDlg.h"
#include "qel/shell/dialogs/DlgItem.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace qel_acts;

CNrArboriPageDlg::CNrArboriPageDlg(CCalculQelDlg& owner)
    : CCalculPage(185, owner)
{
    auto* body = new QVBoxLayout(this);
    auto* group = SetCtrlId(
        new QGroupBox(QStringLiteral("Date intrare pentru calcul automat - Distributia arborilor "
                                     "pe categorii de diametre si clase de calitate"),
                      this),
        1009);
    auto* groupLayout = new QVBoxLayout(group);
    auto* steps = new QHBoxLayout;
    m_step4 = SetCtrlId(new QRadioButton(QStringLiteral("Diametru 4 in 4"), group), 1012);
    m_step2 = SetCtrlId(new QRadioButton(QStringLiteral("Diametru 2 in 2"), group), 1013);
    m_step4->setChecked(true);
    steps->addWidget(m_step4);
    steps->addWidget(m_step2);
    steps->addStretch(1);
    groupLayout->addLayout(steps);
    m_grid = SetCtrlId(new CCalculGrid(group), 1040);
    groupLayout->addWidget(m_grid, 1);
    body->addWidget(group, 1);

    connect(m_step4, &QRadioButton::clicked, this, [this] { Rebuild(4); });
    connect(m_step2, &QRadioButton::clicked, this, [this] { Rebuild(2); });
    connect(m_grid, &CCalculGrid::EndEdit, this, &CNrArboriPageDlg::OnEndEdit);
    // Starts on the 4 cm grid; showEvent switches to the species' own step before filling.
    Rebuild(4);
}

void CNrArboriPageDlg::Rebuild(int step)
{
    m_step = step;
    m_step4->setChecked(step == 4);
    m_step2->setChecked(step != 4);
    const std::vector<int> diameters = GridDiameters(step);
    // Row 0 holds the headings and the last row the totals. With 10 diameters, last is 11, the
    // grid gets 12 rows, and rows 1 to 10 hold the diameters.
    const int last = static_cast<int>(diameters.size()) + 1;
    m_grid->Setup(last + 1, 6, 1, 1);
    m_grid->SetCellText(0, 0, GridStepTitle(step));
    // Columns 1 to 4 are the quality classes and column 5 is the row total.
    const char* titles[] = {" I ", " II ", " III ", " IV ", "Total"};
    for (int c = 1; c <= 5; ++c)
        m_grid->SetCellText(0, c, titles[c - 1]);
    for (int r = 1; r < last; ++r)
        m_grid->SetCellText(r, 0, std::to_string(diameters[static_cast<std::size_t>(r - 1)]));
    m_grid->SetCellText(last, 0, "Total");
    // The totals are results, never typed.
    for (int r = 1; r <= last; ++r)
        m_grid->item(r, 5)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    for (int c = 1; c <= 5; ++c)
        m_grid->item(last, c)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
}

int CNrArboriPageDlg::CellInt(int row, int column) const
{
    // Text that does not read as a tree count counts as 0, so a blank cell adds nothing to a
    // total.
    return ReadTreeCount(m_grid->GetCellText(row, column)).value_or(0);
}

long long CNrArboriPageDlg::GridTrees() const
{
    // Only the class cells are summed: rows between the headings and the totals row, columns 1 to
    // 4. A long long keeps the sum from overflowing before it is compared with the limit.
    const int last = m_grid->rowCount() - 1;
    long long trees = 0;
    for (int r = 1; r < last; ++r)
        for (int c = 1; c <= 4; ++c)
            trees += CellInt(r, c);
    return trees;
}

void CNrArboriPageDlg::OnEndEdit(int row, int column)
{
    const int last = m_grid->rowCount() - 1;
    // Headings, the total column and the totals row are results, so edits there are ignored.
    if (row <= 0 || row >= last || column <= 0 || column >= 5)
        return;
    // A count is a whole number of trees, and the species' trees together must stay countable:
    // anything else is refused and the cell gets back what it held.
    if (!ReadTreeCount(m_grid->GetCellText(row, column)) || GridTrees() > kMaxSpeciesTrees) {
        m_grid->RestoreCellText(row, column);
        m_grid->setCurrentCell(row, column);
        RefuseCountLater();
    } else {
        // The accepted text becomes what a later refusal restores.
        m_grid->KeepCellText(row, column);
    }
    int rowTotal = 0;
    for (int c = 1; c <= 4; ++c)
        rowTotal += CellInt(row, c);
    m_grid->SetCellText(row, 5, std::to_string(rowTotal));
    int columnTotal = 0;
    // The total is taken again for the edited column only, from every diameter row.
    for (int r = 1; r < last; ++r)
        columnTotal += CellInt(r, column);
    // The grid sizes the row and the column to their new contents itself.
    m_grid->SetCellText(last, column, std::to_string(columnTotal));
}

void CNrArboriPageDlg::RefuseCountLater()
{
    // The message waits until the cell editor has finished committing and closed: a window
    // opening under it would take its focus and have it commit the refused text once more.
    // Cells refused together (a paste) share one message.
    if (m_refusalPending)
        return;
    m_refusalPending = true;
    QTimer::singleShot(0, this, [this] {
        // The flag is cleared before the message, so a refusal made while the message is open
        // queues a message of its own. The timer is tied to this page, so it does not fire once
        // the page is gone.
        m_refusalPending = false;
        ShowMessage("Numar de arbori invalid !");
    });
}

void CNrArboriPageDlg::Fill()
{
    // The grid is cleared first, so with no species selected the page shows an empty grid.
    m_grid->ClearNormalCells();
    const QelSpecieRow* specie = Owner().SpeciiPage().SelectedSpecie();
    if (specie == nullptr)
        return;
    for (const DiametruRow& diametru : specie->diametre) {
        // A diameter that has no row on the current step's grid is skipped, and its counts are not
        // shown.
        const int row = GridRowOfDiameter(diametru.diametru, m_step);
        if (row < 0)
            continue;
        const int counts[] = {diametru.clasa1, diametru.clasa2, diametru.clasa3, diametru.clasa4};
        for (int c = 1; c <= 4; ++c) {
            m_grid->SetCellText(row, c, std::to_string(counts[c - 1]));
            // Raising EndEdit runs OnEndEdit for the cell, which checks the count and refreshes
            // the row and column totals.
            m_grid->RaiseEndEdit(row, c);
        }
    }
}

void CNrArboriPageDlg::showEvent(QShowEvent* event)
{
    const QelUaRow* ua = Owner().UaPage().SelectedUa();
    const QelSpecieRow* specie = Owner().SpeciiPage().SelectedSpecie();
    // The grid must match the species' step before Fill maps diameters to rows: a first row with
    // pas 4 gives the 4 cm grid, and any other value gives the 2 cm one.
    if (specie != nullptr && !specie->diametre.empty())
        Rebuild(specie->diametre.front().pas == 4 ? 4 : 2);
    Owner().setWindowTitle(QString::fromStdString(CalculCaption(false, ua, specie)));
    // Without a selected UA and species there is nothing to store into, so editing is switched
    // off.
    m_grid->SetEditingAllowed(ua != nullptr && specie != nullptr);
    Fill();
    CCalculPage::showEvent(event);
}

void CNrArboriPageDlg::hideEvent(QHideEvent* event)
{
    // Switching tabs hides the page from within the program, so the grid is stored then. Hides the
    // window system starts, such as minimising, leave the species as it is.
    if (!event->spontaneous())
        StoreGrid();
    CCalculPage::hideEvent(event);
}

void CNrArboriPageDlg::StoreGrid()
{
    if (m_closing != 0)
        return;
    QelSpecieRow* specie = Owner().SpeciiPage().SelectedSpecie();
    if (specie == nullptr)
        return;
    // Closes any open cell editor first, so its text is in the grid before the cells are read.
    m_grid->EndEditing();
    const int last = m_grid->rowCount() - 1;
    std::vector<TreeCountLine> lines;
    for (int r = 1; r < last; ++r) {
        TreeCountLine line;
        line.diameter = CellInt(r, 0);
        for (int c = 1; c <= 4; ++c)
            line.classes[static_cast<std::size_t>(c - 1)] = CellInt(r, c);
        // The row total is read back from column 5 as OnEndEdit last wrote it. The step goes with
        // the lines so each stored row records which grid it came from.
        line.total = CellInt(r, 5);
        lines.push_back(line);
    }
    StoreTreeCounts(*specie, lines, m_step);
}
