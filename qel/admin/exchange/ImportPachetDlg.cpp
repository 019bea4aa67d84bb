/*
 * Runs the package import dialog. Cauta puts a chosen .trvp file in the path box. Confirma loads
 * the exchange library and hands it that path, with ImportProgressCallback and the dialog as
 * context. The history list is refilled after each import and each deletion. Progress reports go
 * through ShowPackageProgress, which processes window events, so clicks still arrive during an
 * import; m_running, handed to ExchangeRun for the run, makes OnConfirma and reject ignore them.
 */
#include "qel/admin/exchange/ImportPachetDlg.h"

#include "common/qtromanian/RomanianFileDialog.h"
#include "pachetor/PachetorApi.h"
#include "qel/admin/exchange/ExchangeRun.h"
#include "qel/admin/exchange/PachetorLibrary.h"
#include "qel/admin/exchange/PackageProgress.h"
#include "qel/data/AgentDataAccess.h"
#include "qel/data/ShowMessage.h"
#include "qel/shell/controls/ReportListCtrl.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/dialogs/Gradient.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>

namespace {

// The wait cursor while the import runs, restored on every path.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // Copying is deleted so that one override is restored exactly once.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

// Builds the controls with their template ids before the layout, and calls OnInitDialog last,
// because it fills m_list, which must exist by then.
CImportPachetDlg::CImportPachetDlg(QWidget* parent)
    : CDialogEx(177, parent)
{
    setWindowTitle("Import");
    auto* pathLabel = SetCtrlId(new QLabel("Fisier"), -1);
    m_pathEdit = SetCtrlId(new QLineEdit, 1028);
    m_cauta = SetCtrlId(new QPushButton("Cauta"), 1026);
    m_list = SetCtrlId(new CReportListCtrl, 1001);
    m_sterge = SetCtrlId(new QPushButton("Sterge"), 1015);
    m_progress = SetCtrlId(new QProgressBar, 1029);
    m_status = SetCtrlId(new QLabel, 1000);
    m_confirma = SetCtrlId(new QPushButton("&Confirma"), 1003);
    m_renunta = SetCtrlId(new QPushButton("&Renunta"), 2);

    auto* layout = new QVBoxLayout(this);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(pathLabel);
    pathRow->addWidget(m_pathEdit, 1);
    pathRow->addWidget(m_cauta);
    layout->addLayout(pathRow);
    layout->addWidget(m_list, 1);
    auto* listButtons = new QHBoxLayout;
    listButtons->addStretch(1);
    listButtons->addWidget(m_sterge);
    layout->addLayout(listButtons);
    m_progress->setTextVisible(false);
    m_progress->setValue(0);
    layout->addWidget(m_progress);
    layout->addWidget(m_status);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_confirma);
    buttons->addWidget(m_renunta);
    layout->addLayout(buttons);
    ResizeToDialogUnits(330, 220);

    connect(m_cauta, &QPushButton::clicked, this, &CImportPachetDlg::OnCauta);
    connect(m_sterge, &QPushButton::clicked, this, &CImportPachetDlg::OnSterge);
    connect(m_confirma, &QPushButton::clicked, this, &CImportPachetDlg::OnConfirma);
    connect(m_renunta, &QPushButton::clicked, this, &CImportPachetDlg::reject);

    OnInitDialog();
}

void CImportPachetDlg::OnInitDialog()
{
    SetBackground({}, {}, 0, BackgroundGradient, kGradientColor1, kGradientColor2);
    m_list->SetSingleSelection(false);
    m_list->SetGridLines(true);
    m_list->horizontalHeader()->setSectionsMovable(true);
    m_list->SetColumns({"Agent", "CUI", "Data Export Agent", "Data Import Server"});
    m_list->SetColumnWidths({180, 120, 120, 120});
    RefreshHistory();
}

void CImportPachetDlg::RefreshHistory()
{
    (void)theDb.FillImportHistory(m_list);
}

void CImportPachetDlg::OnCauta()
{
    // ExistingFile mode returns only a file on disk; a cancelled chooser leaves the path box as it
    // was.
    RomanianFileDialog chooser(this);
    chooser.setNameFilters({"Fisiere de export (*.trvp)", "Toate Fisierele (*)"});
    chooser.setDefaultSuffix("trvp");
    chooser.setAcceptMode(QFileDialog::AcceptOpen);
    chooser.setFileMode(QFileDialog::ExistingFile);
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return;
    m_pathEdit->setText(chooser.selectedFiles().front());
}

void CImportPachetDlg::OnConfirma()
{
    // ShowPackageProgress processes events during an import, so a second click on Confirma can
    // reach here while the first run is still on the stack.
    if (m_running)
        return;
    const std::string path = m_pathEdit->text().toStdString();
    // The cursor is set before the empty-path check, and its destructor restores it on that early
    // return too.
    const WaitCursor wait;
    if (path.empty())
        return;
    // The run object gets m_running and the controls to hold for the import, and lives until
    // RunImport returns.
    const ExchangeRun run(m_running, {m_confirma, m_renunta, m_cauta, m_sterge, m_pathEdit, m_list});
    RunImport(path);
}

void CImportPachetDlg::reject()
{
    // While m_running is set, Renunta, Escape and the close box are swallowed, since they arrive
    // through the events processed during the import.
    if (!m_running)
        CDialogEx::reject();
}

void CImportPachetDlg::RunImport(const std::string& path)
{
    {
        // The block scope unloads the library before the history is refilled; a library that did
        // not load finds nothing and returns at the first check, skipping the refill.
        const PachetorLibrary library(PachetorLibrary::DefaultPath());
        // The import needs no connection of the program, but a library without this entry
        // point is not the exchange library.
        if (library.Find<SetConexiuneFunction>(kSetConexiuneName) == nullptr)
            return;
        if (const auto import = library.Find<ImportFunction>(kImportName))
            (void)import(path.c_str(), &CImportPachetDlg::ImportProgressCallback, this);
    }
    RefreshHistory();
}

void CImportPachetDlg::OnSterge()
{
    // Only the first selected row is deleted, even when several are selected.
    const int row = m_list->GetFirstSelectedRow();
    if (row < 0)
        return;
    if (ShowMessage("Sigur doriti sa stergeti elementul selectat ? ", 1) != 1)
        return;
    if (theDb.DeleteById("E_IMPORT_ID_DELETE", m_list->GetRowData(row)))
        RefreshHistory();
}

int CImportPachetDlg::ImportProgressCallback(const char* text, int position, int range, void* context)
{
    auto* dialog = static_cast<CImportPachetDlg*>(context);
    // Without a dialog the report still processes events but updates no control.
    if (dialog == nullptr)
        return ShowPackageProgress(nullptr, nullptr, text, position, range);
    return ShowPackageProgress(dialog->m_status, dialog->m_progress, text, position, range);
}
