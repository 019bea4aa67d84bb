/*
 * Builds the report list dialog: a framed one-column list and two buttons, filled from theDb on
 * the first show with the report type set before DoModal. Running the selected row, by the button
 * or a double click, opens a modal parameter dialog for that row's report id. The list dialog
 * stays open after each run, so only "Renunta" or closing the window ends it.
 */
#include "qel/admin/reports/RapoarteDlg.h"

#include "qel/admin/reports/ParametriiRaportDlg.h"
#include "qel/admin/reports/ReportRunner.h"
#include "qel/data/AgentDataAccess.h"
#include "qel/shell/controls/ReportListCtrl.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/dialogs/Gradient.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr unsigned kColumnWidth = 660;

}  // namespace

CRapoarteDlg::CRapoarteDlg(QWidget* parent)
    : CDialogEx(kTemplateId, parent)
{
    setWindowTitle(QStringLiteral("Rapoarte"));

    auto* frame = SetCtrlId(new QGroupBox(QStringLiteral("Executa raport"), this), -1);
    m_list = SetCtrlId(new CReportListCtrl(frame), IdList);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(m_list);

    m_run = SetCtrlId(new QPushButton(QStringLiteral("Executa Raport"), this), IdRun);
    m_cancel = SetCtrlId(new QPushButton(QStringLiteral("Renunta"), this), IdCancel);
    m_run->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_run);
    buttons->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);
    resize(720, 420);

    // The button and a double click on the list both go through OnRunReport, so both run the same
    // row the same way.
    connect(m_run, &QPushButton::clicked, this, [this] { OnRunReport(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_list, &QAbstractItemView::doubleClicked, this, [this] { OnRunReport(); });
}

void CRapoarteDlg::showEvent(QShowEvent* event)
{
    // The list is filled once, on the first show and not in the constructor, so a SetReportType
    // call made after construction but before DoModal is the type FillReportList reads; later
    // shows keep the rows already loaded.
    if (!m_initialised) {
        m_initialised = true;
        OnInitDialog();
    }
    CDialogEx::showEvent(event);
}

void CRapoarteDlg::OnInitDialog()
{
    SetBackground({}, {}, 0, BackgroundGradient, kGradientColor1, kGradientColor2);
    m_list->SetSingleSelection(false);
    m_list->SetGridLines(true);
    m_list->horizontalHeader()->setSectionsMovable(true);
    m_list->InsertColumnEx(0, "Nume Raport", kColumnWidth, kAlignLeft,
                           static_cast<unsigned>(ListColumnType::Text));
    // On failure the message is shown and the dialog stays open with an empty list, so "Executa
    // Raport" then finds no row and does nothing.
    if (!theDb.FillReportList(m_list, m_reportType))
        reports::ShowReportDialogMessage(this, "Nu am putut prelua lista de rapoarte !");
}

void CRapoarteDlg::OnRunReport()
{
    // Only the first selected row is run; with no selection the row is below 0 and nothing opens.
    const int row = m_list->GetFirstSelectedRow();
    if (row < 0)
        return;
    CParametriiRaportDlg dialog(this);
    dialog.SetZoomOriginAtCursor();
    // Each row's data holds the report id that the parameter dialog reads its parameters by.
    dialog.SetReportId(m_list->GetRowData(row));
    // The result is not looked at; when the parameter dialog closes the user is back in this list.
    dialog.DoModal();
}
