/*
 * Runs the Export dialog. The user picks a support and a mode. On Confirma the dialog either
 * writes a stored package from the history list to the path, or shows the check reports and builds
 * a new package through the exchange library loaded from its default path. ReadControls copies the
 * radio buttons and the path into m_support, m_mode and m_path before each use, so every step sees
 * what the controls show at that moment. An ExchangeRun guard covers each run, so reject and a
 * second Confirma do nothing until the library returns.
 */
#include "qel/admin/exchange/ExportDlg.h"

#include "common/qtromanian/RomanianFileDialog.h"
#include "common/records/AppSettings.h"
#include "pachetor/PachetorApi.h"
#include "qel/admin/exchange/CheckDates.h"
#include "qel/admin/exchange/ExchangeRun.h"
#include "qel/admin/exchange/PachetorLibrary.h"
#include "qel/admin/exchange/PackageProgress.h"
#include "qel/data/AgentDataAccess.h"
#include "qel/data/AppFolder.h"
#include "qel/data/ShowMessage.h"
#include "qel/shell/controls/ReportListCtrl.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/dialogs/Gradient.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Each box gets its own QButtonGroup, so the radio buttons are exclusive only within their own
// box.
QGroupBox* RadioGroup(const char* title, std::initializer_list<QRadioButton*> buttons, QWidget* parent)
{
    auto* box = new QGroupBox(QString::fromUtf8(title), parent);
    auto* layout = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    for (QRadioButton* b : buttons) {
        layout->addWidget(b);
        group->addButton(b);
    }
    return box;
}

}  // namespace

CExportDlg::CExportDlg(QWidget* parent)
    : CDialogEx(175, parent)
{
    setWindowTitle("Export");
    m_supportFile = SetCtrlId(new QRadioButton("Fisiere pe suport"), 1012);
    m_supportInternet = SetCtrlId(new QRadioButton("Fisiere pe internet"), 1013);
    m_modeExisting = SetCtrlId(new QRadioButton("Export existent"), 1014);
    m_modeNew = SetCtrlId(new QRadioButton("Export nou"), 1015);
    m_modeOther = SetCtrlId(new QRadioButton("Preia din alta aplicatie"), 1017);
    m_pathLabel = SetCtrlId(new QLabel("Fisier"), -1);
    m_pathEdit = SetCtrlId(new QLineEdit, 1028);
    m_alege = SetCtrlId(new QPushButton("Alege"), 1026);
    m_list = SetCtrlId(new CReportListCtrl, 1001);
    m_progress = SetCtrlId(new QProgressBar, 1029);
    m_status = SetCtrlId(new QLabel, 1000);
    m_confirma = SetCtrlId(new QPushButton("&Confirma"), 1003);
    m_renunta = SetCtrlId(new QPushButton("&Renunta"), 2);

    auto* layout = new QVBoxLayout(this);
    auto* choices = new QHBoxLayout;
    choices->addWidget(RadioGroup("Suport", {m_supportFile, m_supportInternet}, this));
    choices->addWidget(RadioGroup("Tip export", {m_modeExisting, m_modeNew, m_modeOther}, this));
    layout->addLayout(choices);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(m_pathLabel);
    pathRow->addWidget(m_pathEdit, 1);
    pathRow->addWidget(m_alege);
    layout->addLayout(pathRow);
    layout->addWidget(m_list, 1);
    m_progress->setTextVisible(false);
    m_progress->setValue(0);
    layout->addWidget(m_progress);
    layout->addWidget(m_status);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_confirma);
    buttons->addWidget(m_renunta);
    layout->addLayout(buttons);
    ResizeToDialogUnits(260, 230);

    // toggled fires both for the button turned off and for the one turned on, so one click runs
    // UpdateControls twice. It only reads the controls and sets enabled states.
    for (QRadioButton* b : {m_supportFile, m_supportInternet, m_modeExisting, m_modeNew, m_modeOther})
        connect(b, &QRadioButton::toggled, this, [this] { UpdateControls(); });
    connect(m_alege, &QPushButton::clicked, this, &CExportDlg::OnAlege);
    connect(m_confirma, &QPushButton::clicked, this, &CExportDlg::OnConfirma);
    connect(m_renunta, &QPushButton::clicked, this, &CExportDlg::reject);

    // OnInitDialog sets the radio buttons from m_support and m_mode, which start as files on a
    // medium and a new export.
    OnInitDialog();
}

void CExportDlg::OnInitDialog()
{
    SetBackground({}, {}, 0, BackgroundGradient, kGradientColor1, kGradientColor2);
    m_list->SetSingleSelection(false);
    m_list->SetGridLines(true);
    m_list->horizontalHeader()->setSectionsMovable(true);
    m_list->SetColumns({"Export efectuat"});
    m_list->SetColumnWidths({200});
    // Checking these buttons already fires toggled while the others are still unset. The final
    // UpdateControls call settles the state once all of them are set.
    m_supportFile->setChecked(m_support == SupportFile);
    m_supportInternet->setChecked(m_support == SupportInternet);
    m_modeExisting->setChecked(m_mode == ModeExisting);
    m_modeNew->setChecked(m_mode == ModeNew);
    m_modeOther->setChecked(m_mode == ModeOtherApplication);
    RefreshHistory();
    UpdateControls();
}

void CExportDlg::ReadControls()
{
    m_path = m_pathEdit->text().toStdString();
    // Unchecked groups fall back to defaults: no support checked means files, and no mode checked
    // means a new export.
    m_support = m_supportInternet->isChecked() ? SupportInternet : SupportFile;
    if (m_modeExisting->isChecked())
        m_mode = ModeExisting;
    else if (m_modeOther->isChecked())
        m_mode = ModeOtherApplication;
    else
        m_mode = ModeNew;
}

void CExportDlg::RefreshHistory()
{
    (void)theDb.FillExportHistory(m_list);
}

void CExportDlg::UpdateControls()
{
    ReadControls();
    const bool onFile = m_support == SupportFile;
    m_pathEdit->setEnabled(onFile);
    m_pathLabel->setEnabled(onFile);
    m_alege->setEnabled(onFile);
    m_list->setEnabled(m_mode == ModeExisting);
}

void CExportDlg::OnAlege()
{
    ReadControls();
    RomanianFileDialog chooser(this);
    chooser.setNameFilters({"Fisiere de export (*.trvp)", "Toate Fisierele (*)"});
    chooser.setDefaultSuffix("txt");
    chooser.setOption(QFileDialog::ReadOnly, false);
    // Taking another application's file needs an existing file to open. The other modes write a
    // file, so they get a save chooser.
    if (m_mode == ModeOtherApplication) {
        chooser.setAcceptMode(QFileDialog::AcceptOpen);
        chooser.setFileMode(QFileDialog::ExistingFile);
    } else {
        // A save chooser asks before overwriting.
        chooser.setAcceptMode(QFileDialog::AcceptSave);
        chooser.setFileMode(QFileDialog::AnyFile);
    }
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return;
    m_pathEdit->setText(chooser.selectedFiles().front());
    ReadControls();
}

void CExportDlg::OnConfirma()
{
    // A click that arrives while the library lets events through returns here, before a second
    // guard could be built.
    if (m_running)
        return;
    // The guard lives until Run returns, so it covers the check reports, the question and the
    // export.
    const ExchangeRun run(m_running, {m_confirma, m_renunta, m_alege, m_pathEdit, m_list, m_supportFile,
                                      m_supportInternet, m_modeExisting, m_modeNew, m_modeOther});
    Run();
}

void CExportDlg::reject()
{
    if (!m_running)
        CDialogEx::reject();
}

void CExportDlg::Run()
{
    ReadControls();
    // An existing export on internet support skips both branches and goes straight to RunExport.
    if (m_mode == ModeExisting && m_support == SupportFile) {
        const int row = m_list->GetFirstSelectedRow();
        if (row < 0) {
            ShowMessage("Selectati mai intai un element din lista !");
            return;
        }
        // The selected row's data names the stored package. 1 means it was written, -1 that the
        // row is gone, and any other value that writing failed.
        const int saved = theDb.SaveExportToFile(m_list->GetRowData(row), m_path);
        if (saved == 1) {
            ShowMessage("Documentul a fost salvat");
            return;
        }
        if (saved == -1) {
            // The history row is gone (the list was read before): the agent decides whether a
            // new package is made in its place.
            if (ShowMessage(kMissingPackageQuestion, 1) == 1)
                RunExport(true);
            return;
        }
        // The stored package could not be written: a new package is made instead, after the
        // confirmation below.
    } else if (m_mode == ModeNew) {
        // Movement reports for every check date come first, then stock reports for the same dates,
        // then one skipped-numbers report for the current moment.
        BuildCheckDates();
        for (const DateTime& date : m_checkDates)
            ShowCheckReport(static_cast<int>(CheckReportKind::Movements), date);
        for (const DateTime& date : m_checkDates)
            ShowCheckReport(static_cast<int>(CheckReportKind::Stocks), date);
        ShowCheckReport(static_cast<int>(CheckReportKind::Skipped), DateTime::Now());
    }
    RunExport();
}

void CExportDlg::RunExport(bool confirmed)
{
    if (!confirmed && ShowMessage("Sigur doriti sa realizati exportul ? ", 1) != 1)
        return;
    {
        // The library object lives only for this block. The history is re-read after the block
        // ends.
        const PachetorLibrary library(PachetorLibrary::DefaultPath());
        const auto setConexiune = library.Find<SetConexiuneFunction>(kSetConexiuneName);
        // Without the connection entry point nothing is exported, and the history is not refreshed
        // either.
        if (setConexiune == nullptr)
            return;
        setConexiune(&theDb.GetConnection());
        // A missing Export entry point is skipped without a message, and the history is still
        // refreshed.
        if (const auto exportPackage = library.Find<ExportFunction>(kExportName)) {
            const std::string path = m_path;
            (void)exportPackage(path.c_str(), theSettings.agentPersonId, &CExportDlg::ExportProgressCallback,
                                this, m_mode);
        }
    }
    RefreshHistory();
}

void CExportDlg::BuildCheckDates()
{
    // The global qualifier is needed because this member has the same name and would hide the free
    // function.
    m_checkDates = ::BuildCheckDates(theDb.GetLastExportDate(), DateTime::Now());
}

void CExportDlg::ShowCheckReport(int mode, const DateTime& date)
{
    // The int mode is cast back to CheckReportKind, so only 0, 1 and 2 name a report. The files
    // are looked up under the application folder.
    ShowCheckReportWith(MakeCheckReport(static_cast<CheckReportKind>(mode), date, ApplicationFolder()));
}

int CExportDlg::ExportProgressCallback(const char* text, int position, int range, void* context)
{
    auto* dialog = static_cast<CExportDlg*>(context);
    // Without a dialog the progress goes to no widgets. In both cases the library gets back
    // whatever ShowPackageProgress returns.
    if (dialog == nullptr)
        return ShowPackageProgress(nullptr, nullptr, text, position, range);
    return ShowPackageProgress(dialog->m_status, dialog->m_progress, text, position, range);
}
