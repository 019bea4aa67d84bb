/*
 * Shows one row of assortment volumes for the species selected on the species page and writes the
 * typed values back into it. showEvent reorders the species' assortments and copies their
 * quantities into row 1 of the grid. hideEvent, for hides that are not spontaneous, calls
 * StoreGrid, which parses each cell and passes the values to StoreVolumes. SetClosing with a
 * nonzero value stops that write-back.
 */
#include "qel/documents/acts/VolumePageDlg.h"

#include "qel/documents/acts/CalculGrid.h"
#include "qel/documents/acts/CalculGrids.h"
#include "qel/documents/acts/CalculQelDlg.h"
#include "qel/documents/acts/QelActRules.h"
#include "qel/documents/acts/SortimentOrder.h"
#include "qel/documents/acts/SpeciiPageDlg.h"
#include "qel/documents/acts/UaPageDlg.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/dialogs/NumericText.h"

#include <QHideEvent>
#include <QVBoxLayout>

using namespace qel_acts;

CVolumePageDlg::CVolumePageDlg(CCalculQelDlg& owner)
    : CCalculPage(190, owner)
{
    auto* body = new QVBoxLayout(this);
    m_grid = SetCtrlId(new CCalculGrid(this), 1040);
    body->addWidget(m_grid, 1);
    const std::vector<std::string>& titles = VolumeGridTitles();
    m_grid->Setup(2, static_cast<int>(titles.size()), 1, 0);
    for (std::size_t c = 0; c < titles.size(); ++c)
        m_grid->SetCellText(0, static_cast<int>(c), titles[c]);
}

void CVolumePageDlg::showEvent(QShowEvent* event)
{
    QelUaRow* ua = Owner().UaPage().SelectedUa();
    // Without a selected UA the species selection is cleared, so a species left over from an
    // earlier UA is neither shown nor stored.
    if (ua == nullptr)
        Owner().SpeciiPage().ClearSelection();
    QelSpecieRow* specie = Owner().SpeciiPage().SelectedSpecie();
    Owner().setWindowTitle(QString::fromStdString(CalculCaption(true, ua, specie)));
    m_grid->SetEditingAllowed(specie != nullptr);
    m_grid->ClearNormalCells();
    if (specie != nullptr) {
        // The assortments are reordered before display so that grid column c shows sortimente[c];
        // StoreGrid later hands the values over in that same column order.
        MoveSortimentAfter(specie->sortimente, 12, 17);
        PullSortimentAfter(specie->sortimente, 16, 13);
        // Cells are filled only up to the smaller of the assortment count and the grid's column
        // count.
        for (std::size_t c = 0; c < specie->sortimente.size() &&
                                static_cast<int>(c) < m_grid->columnCount();
             ++c)
            m_grid->SetCellText(1, static_cast<int>(c),
                                FormatQuantity(specie->sortimente[c].cantitate));
    }
    CCalculPage::showEvent(event);
}

void CVolumePageDlg::hideEvent(QHideEvent* event)
{
    // Spontaneous hides, which come from the window system, do not store; only hides the program
    // causes, such as switching pages, do.
    if (!event->spontaneous())
        StoreGrid();
    CCalculPage::hideEvent(event);
}

void CVolumePageDlg::StoreGrid()
{
    if (m_closing != 0)
        return;
    QelSpecieRow* specie = Owner().SpeciiPage().SelectedSpecie();
    if (specie == nullptr)
        return;
    // Committing the open cell editor first makes its value part of the read below.
    m_grid->EndEditing();
    std::vector<double> values;
    for (int c = 0; c < m_grid->columnCount(); ++c)
        values.push_back(LeadingDecimalValue(m_grid->GetCellText(1, c)));
    StoreVolumes(*specie, values);
}
