/*
 * Dialog that lists the backup files under the BackUp folder, newest first and optionally limited
 * to a date range, and restores the selected one. A restore runs in a fixed order: the backup is
 * unpacked or copied into the application folder, and the current database is saved by a new
 * zipped backup. Then the connection is closed, the service restores, and the connection is opened
 * again from the settings. A failed step stops the later ones. The service comes from the given
 * factory, else from CreateBackupService, and is made once in OnInitDialog.
 */
#include "qel/admin/backup/RestaurareDlg.h"

#include "common/records/AppSettings.h"
#include "qel/admin/backup/BackupFiles.h"
#include "qel/admin/backup/WaitCursor.h"
#include "qel/data/AgentDataAccess.h"
#include "qel/data/AppFolder.h"
#include "qel/data/ShowMessage.h"
#include "qel/data/SqlErrorLog.h"
#include "qel/shell/controls/ReportListCtrl.h"
#include "qel/shell/controls/StatusColorDateCtrl.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/dialogs/Gradient.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

void RemoveQuietly(const std::string& path)
{
    std::error_code ec;
    fs::remove(path, ec);
}

// Where a backup is unpacked or copied for the restore: the application folder.
std::string RestoreFilePath(const std::string& listedPath)
{
    // The restore copy sits in the application folder, not beside the backup:
    // "BackUp/sub/db_T.zip" becomes the application folder's "db_T.bak".
    std::string folder = ApplicationFolder();
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder + RestoreFileName(FileNamePart(listedPath));
}

}  // namespace

CRestaurareDlg::CRestaurareDlg(QWidget* parent, BackupServiceFactory factory)
    : CDialogEx(TemplateIdValue, parent),
      m_factory(std::move(factory)),
      m_from(DateTime::Now()),
      m_to(m_from)
{
    setWindowTitle(QStringLiteral("Restaurare Baza de Date"));

    m_list = SetCtrlId(new CReportListCtrl(this), IdList);
    m_filterBox = SetCtrlId(new QCheckBox(QStringLiteral("&Filtru de data"), this), IdFiltru);
    auto* fromLabel = SetCtrlId(new QLabel(QStringLiteral("De la "), this), -1);
    auto* toLabel = SetCtrlId(new QLabel(QStringLiteral("Pana la"), this), -1);
    m_fromEdit = SetCtrlId(new CStatusColorDateCtrl(this), IdFrom);
    m_toEdit = SetCtrlId(new CStatusColorDateCtrl(this), IdTo);
    fromLabel->setBuddy(m_fromEdit);
    toLabel->setBuddy(m_toEdit);
    auto* confirma = SetCtrlId(new QPushButton(QStringLiteral("&Confirma"), this), IdConfirma);
    auto* start = SetCtrlId(new QPushButton(QStringLiteral("&Start"), this), IdStart);
    const int buttonWidth = DialogUnitsToPixels(50, 14).width();
    confirma->setMinimumWidth(buttonWidth);
    start->setMinimumWidth(buttonWidth);

    auto* filter = new QGridLayout;
    filter->addWidget(m_filterBox, 0, 0, 1, 2);
    filter->addWidget(fromLabel, 1, 0);
    filter->addWidget(m_fromEdit, 1, 1);
    filter->addWidget(toLabel, 2, 0);
    filter->addWidget(m_toEdit, 2, 1);
    filter->addWidget(confirma, 3, 1, Qt::AlignRight);
    filter->setRowStretch(4, 1);
    auto* side = new QVBoxLayout;
    side->addLayout(filter, 1);
    side->addWidget(start, 0, Qt::AlignRight);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(side);

    connect(m_filterBox, &QCheckBox::clicked, this, &CRestaurareDlg::OnFiltru);
    connect(confirma, &QPushButton::clicked, this, &CRestaurareDlg::OnConfirma);
    connect(start, &QPushButton::clicked, this, &CRestaurareDlg::OnStart);

    // Runs after every control exists, because it fills the list and sets the pickers.
    OnInitDialog();
    ResizeToDialogUnits(390, 170);
}

CRestaurareDlg::~CRestaurareDlg() = default;

void CRestaurareDlg::OnInitDialog()
{
    SetBackground({}, {}, 0, BackgroundGradient, kGradientColor1, kGradientColor2);
    m_list->SetColumns({"Fisier", "Cale Completa", "Data Fisier"});
    // The widths were chosen for a smaller font: the date column is widened to show its text.
    const int margin = 2 * m_list->style()->pixelMetric(QStyle::PM_HeaderMargin) + 8;
    const int dateWidth = m_list->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000.00.00.00")) + margin;
    // The date column is at least 120 pixels: with a header margin metric of 4 the margin is 16,
    // so a sample 150 pixels wide gives 166.
    m_list->SetColumnWidths({210, 90, static_cast<unsigned>(std::max(120, dateWidth))});
    m_list->SetColumnFormats({kAlignLeft, kAlignLeft, kAlignRight});
    m_list->SetColumnTypes({kColumnText, kColumnText, kColumnDate});
    m_list->SetSingleSelection(false);
    m_list->SetGridLines(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->horizontalHeader()->setSectionsMovable(true);
    // Both ends start at the time the dialog was made.
    SetDateRange(m_from, m_to);
    m_filterBox->setChecked(m_filter);
    // OnFiltru reads the controls back, so the pickers' enabled state matches the box before the
    // first fill.
    OnFiltru();
    FillBackupList();
    // Without a service the dialog still opens and lists backups; SafetyBackup then returns 0, so
    // no restore starts.
    m_service = m_factory ? m_factory() : CreateBackupService();
    if (!m_service)
        ShowMessage("Failed to create !");
}

void CRestaurareDlg::SetDateRange(const DateTime& from, const DateTime& to)
{
    // Each end is stored only when its picker accepted the value.
    if (m_fromEdit->SetTime(from))
        m_from = from;
    if (m_toEdit->SetTime(to))
        m_to = to;
}

void CRestaurareDlg::ReadControls()
{
    m_filter = m_filterBox->isChecked();
    // The pickers always hold a date, with the time of day they were given.
    m_from = m_fromEdit->GetTime();
    m_to = m_toEdit->GetTime();
}

void CRestaurareDlg::OnFiltru()
{
    // The enabled state follows the box as ReadControls has just read it.
    ReadControls();
    m_fromEdit->setEnabled(m_filter);
    m_toEdit->setEnabled(m_filter);
}

void CRestaurareDlg::OnConfirma()
{
    FillBackupList();
}

void CRestaurareDlg::FillBackupList()
{
    // The filter and range are read fresh, so Confirma applies the pickers' current values.
    ReadControls();
    m_list->DeleteAllRows();
    std::vector<BackupFileEntry> files;
    ListFilesRecursive(BackupFolder(), files);
    // Newest first. The rows are added in that order instead of sorting the date column: the
    // list's date comparison reads only day, month and year, so backups of one day would come
    // out in any order.
    std::stable_sort(files.begin(), files.end(),
                     [](const auto& a, const auto& b) { return a.time > b.time; });
    // Row data holds the index into the sorted vector, not the row number, and the two differ once
    // the filter skips files.
    for (std::size_t i = 0; i < files.size(); ++i) {
        const BackupFileEntry& file = files[i];
        if (m_filter) {
            // Both ends are inclusive and carry their time of day, compared with the file's local
            // last-write time.
            const DateTime written = DateTime::FromLocalTime(file.time);
            if (written < m_from || written > m_to)
                continue;
        }
        const int row = m_list->AddRow(FileNamePart(file.path));
        m_list->SetRowData(row, static_cast<int>(i));
        m_list->SetCellText(row, 1, file.path);
        m_list->SetCellText(row, 2, file.dateText);
    }
    m_list->FinishFill();
}

void CRestaurareDlg::OnStart()
{
    // Only the first selected row is restored, even though several can be selected.
    const int row = m_list->GetFirstSelectedRow();
    if (row < 0)
        return;
    WaitCursor wait;
    // Column 1 holds the full path as listed.
    const std::string path = m_list->GetCellText(row, 1);
    const std::string restoreFile = RestoreFilePath(path);

    // The backup is unpacked (or copied) before anything touches the database, so that an
    // unreadable backup leaves the database and the connection as they were.
    int ready = 0;
    std::string error;
    if (IsZipPath(path)) {
        ready = ExtractBackupArchive(path, restoreFile, error);
    } else {
        std::error_code ec;
        // copy_file overwrites a restore copy left from an earlier run; both its result and ec
        // must be clean.
        ready = fs::copy_file(path, restoreFile, fs::copy_options::overwrite_existing, ec) && !ec;
        if (!ready)
            error = path + ": " + ec.message();
    }
    if (!ready) {
        // Whatever part of the restore copy was written is dropped before the failure is reported.
        RemoveQuietly(restoreFile);
        AppendSqlErrorLog(error);
        ShowMessage("Nu am putut face refacerea bazei de date !");
        return;
    }

    // The current database is backed up first; when that backup fails, nothing is restored.
    if (!SafetyBackup()) {
        RemoveQuietly(restoreFile);
        ShowMessage("Nu pot salva baza veche ! ");
        return;
    }
    if (!RestoreDatabase(restoreFile)) {
        ShowMessage("Nu pot face reface baza veche ! ");
        return;
    }
    ShowMessage("Refacere completa !");
    // The service is released before the dialog closes as accepted.
    m_service.reset();
    accept();
}

int CRestaurareDlg::SafetyBackup()
{
    if (!m_service)
        return 0;
    // Never over an existing backup: the one being restored may carry this very second's name.
    const std::string path = NewBackupPath(BackupFolder(), theSettings.database, std::time(nullptr));
    std::string error;
    // Only Done counts: a ZipFailed outcome leaves a ".bak" on disk but still stops the restore,
    // with the zip's error logged.
    if (MakeZippedBackup(*m_service, SettingsLogin(), path, error) == BackupOutcome::Done)
        return 1;
    AppendSqlErrorLog(error);
    return 0;
}

int CRestaurareDlg::RestoreDatabase(const std::string& file)
{
    // The program's connection is closed for the restore and opened again from the settings,
    // whichever way the restore ends.
    theDb.Disconnect();
    if (!m_service || !m_service->Restore(SettingsLogin(), file)) {
        if (m_service)
            AppendSqlErrorLog(m_service->LastError());
        ShowMessage("Nu am putut face refacerea bazei de date !");
        // The restore copy is deleted whether the restore worked or not.
        RemoveQuietly(file);
        // The restore applies whole or not at all: the database is as it was, so the program
        // goes on with it instead of staying disconnected.
        (void)theDb.Connect(theSettings.server, theSettings.database, theSettings.user,
                            theSettings.password);
        return 0;
    }
    RemoveQuietly(file);
    if (!theDb.Connect(theSettings.server, theSettings.database, theSettings.user,
                       theSettings.password)) {
        // A restore that worked but cannot reconnect still returns 0, so OnStart shows its failure
        // message as well.
        ShowMessage("Conectare la baza de date esuata !");
        return 0;
    }
    // Set only after both the restore and the reconnection worked.
    m_restored = true;
    return 1;
}
