/*
 * Builds the lines block inside an editor dialog and drives it. The constructor creates the
 * controls in tab order on a grid. Init sets the list columns and fills the combos. "Adauga" and
 * "Sterge" change the record's lines through StockLines, then Refill rebuilds the whole list from
 * StockLines::Rows. That rebuild is what keeps a selected list row equal to the position RemoveRow
 * expects. The percentage edit is enabled by the assortment choice, and OnAdauga reads that
 * enabled state to decide whether the typed percentage is kept.
 */
#include "qel/documents/StockLinesBlock.h"

#include "qel/data/AgentDataAccess.h"
#include "qel/data/ShowMessage.h"
#include "qel/documents/DocumentControls.h"
#include "qel/shell/controls/MultiColumnCombo.h"
#include "qel/shell/controls/NumericEdit.h"
#include "qel/shell/controls/RangedNumericEdit.h"
#include "qel/shell/controls/ReportListCtrl.h"
#include "qel/shell/controls/ReportRow.h"
#include "qel/shell/dialogs/DialogEx.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/dialogs/EditValidation.h"
#include "qel/shell/dialogs/NumericText.h"
#include "qel/shell/registers/ReferenceCombo.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

CStockLinesBlock::CStockLinesBlock(CDialogEx& dialog, const StockLinesIds& ids, SpecieArray& lines,
                                   StockLines::EmptySpecies emptySpecies, StockLinesOptions options)
    : QObject(&dialog)
    , m_dialog(dialog)
    , m_ids(ids)
    , m_options(std::move(options))
    , m_db(m_options.db != nullptr ? *m_options.db : theDb)
    , m_lines(lines, emptySpecies)
    , m_widget(new QWidget(&dialog))
{
    auto* grid = new QGridLayout(m_widget);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);

    m_specie = documents::MakeCombo(ids.specie, m_widget);
    m_sortiment = documents::MakeCombo(ids.sortiment, m_widget);
    m_cantitate = SetCtrlId(new CNumericEdit(m_widget), ids.cantitate);
    // Either edit type fits m_procent, which is held only as a QLineEdit.
    if (m_options.wholePercent)
        m_procent = SetCtrlId(new CRangedNumericEdit(m_widget), ids.procent);
    else
        m_procent = SetCtrlId(new CNumericEdit(m_widget), ids.procent);
    QPushButton* add = documents::MakeButton(ids.adauga, "Adauga", m_widget);
    QPushButton* remove = documents::MakeButton(ids.sterge, "Sterge", m_widget);
    m_list = SetCtrlId(new CReportListCtrl(m_widget), ids.list);

    grid->addWidget(documents::MakeLabel("Specie", m_widget), 0, 0);
    grid->addWidget(m_specie, 0, 1, 1, 2);
    grid->addWidget(documents::MakeLabel("Sortiment", m_widget), 0, 3);
    grid->addWidget(m_sortiment, 0, 4, 1, 3);
    grid->addWidget(documents::MakeLabel(ids.cantitateLabel, m_widget), 1, 0);
    grid->addWidget(m_cantitate, 1, 1);
    grid->addWidget(documents::MakeLabel(ids.procentLabel, m_widget), 1, 3);
    grid->addWidget(m_procent, 1, 4);
    grid->addWidget(add, 1, 5);
    grid->addWidget(remove, 1, 6);
    grid->addWidget(m_list, 2, 0, 1, 7);
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(2, 1);
    m_cantitate->setMaximumWidth(110);
    m_procent->setMaximumWidth(110);
    // A full share ("100.00") stays readable when the assortment combo takes the row's room.
    m_procent->setMinimumWidth(m_procent->fontMetrics().horizontalAdvance(QStringLiteral("100.00")) + 16);
    m_list->setMinimumHeight(120);

    // The dialog's values start at 0; the percentage waits for an assortment of group 59.
    m_cantitate->setText(QStringLiteral("0"));
    m_procent->setText(QStringLiteral("0"));
    m_procent->setEnabled(false);

    connect(add, &QPushButton::clicked, this, [this] { OnAdauga(); });
    connect(remove, &QPushButton::clicked, this, [this] { OnSterge(); });
    // Each completed assortment choice re-decides whether a percentage may be typed.
    OnSelEndOk(m_sortiment, this, [this] { OnSortimentSelEnd(); });
}

void CStockLinesBlock::Init()
{
    documents::SetupLinesList(*m_list, {"Specie", "Sortiment", "Cantitate", "Procent"},
                              m_options.widths);
    if (m_options.quantityRight)
        m_list->SetColumnFormat(2, kAlignRight);
    // A failed fill only shows its message, so the block still opens with an empty combo.
    if (!m_db.FillSpecieCombo(m_specie, 3))
        ShowMessage("Nu am putut incarca specii !");
    if (!m_db.FillSortimentComboByGroups(m_sortiment, 0, 1, 1))
        ShowMessage("Nu am putut incarca sortimente !");
}

void CStockLinesBlock::OnSortimentSelEnd()
{
    const int sortiment = m_sortiment->GetSelectedId();
    // With nothing chosen, the percentage edit keeps whatever enabled state it had before.
    if (sortiment == -1)
        return;
    // Only a result of exactly 1 enables the edit, so any other value (including a lookup that
    // fails) leaves the percentage off.
    m_procent->setEnabled(m_db.IsSortimentInGroup(sortiment, kFirewoodGroup) == 1);
}

bool CStockLinesBlock::NumbersValid() const
{
    return ValidateQuantity(&m_dialog, m_ids.cantitate) &&
           ValidatePercent(&m_dialog, m_ids.procent);
}

void CStockLinesBlock::OnAdauga()
{
    // With numbersFirst, bad numbers get their message even when no species or assortment is
    // chosen. Otherwise a missing choice makes the click do nothing, silently.
    if (m_options.numbersFirst && !NumbersValid())
        return;
    const int specie = m_specie->GetSelectedId();
    const int sortiment = m_sortiment->GetSelectedId();
    if (specie == -1 || sortiment == -1)
        return;
    if (!m_options.numbersFirst && !NumbersValid())
        return;
    // The enabled state set by OnSortimentSelEnd decides whether the typed percentage is stored or
    // replaced by 0.
    const bool percentAllowed = m_procent->isEnabled();
    const bool added = m_lines.Add({specie, EntryText(*m_specie, specie)},
                                   {sortiment, EntryText(*m_sortiment, sortiment)},
                                   LeadingDecimalValue(m_cantitate->text().toStdString()),
                                   LeadingDecimalValue(m_procent->text().toStdString()),
                                   percentAllowed);
    // When Add refuses the line, the list and the callbacks are left untouched.
    if (!added)
        return;
    Refill();
    if (m_onAdded)
        m_onAdded();
}

void CStockLinesBlock::OnSterge()
{
    // Refill adds rows in StockLines::Rows order, so the first selected row number is the flat
    // position RemoveRow counts.
    const int row = m_list->GetFirstSelectedRow();
    if (row < 0)
        return;
    // Only an answer of 1 from the question counts as confirmation.
    if (m_options.removeQuestion != nullptr && ShowMessage(m_options.removeQuestion, 1) != 1)
        return;
    if (!m_lines.RemoveRow(row))
        return;
    Refill();
    if (m_onRemoved)
        m_onRemoved();
}

void CStockLinesBlock::Refill()
{
    // The list is rebuilt from scratch after every change rather than edited row by row.
    m_list->DeleteAllRows();
    for (const StockLines::Row& row : m_lines.Rows())
        documents::AddListRow(*m_list, row.cells, static_cast<int>(row.specie));
    m_list->FinishFill();
}

void CStockLinesBlock::Clear()
{
    // This empties the record's lines themselves, not only what is shown.
    m_lines.Clear();
    Refill();
}
