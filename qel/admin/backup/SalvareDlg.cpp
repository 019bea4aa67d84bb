/*
 * Builds the backup dialog and runs a zipped backup of the database named in theSettings. The
 * constructor lays out the path edit with "Cauta" and "Start", then calls OnInitDialog, which
 * creates the backup service once and proposes BackupFolder() plus a name made from the database
 * and the current time. OnCauta replaces the folder and rebuilds the name. OnStart reads the edit
 * again, so a typed path wins, and hands it to MakeZippedBackup with the settings login.
 */
#include "qel/admin/backup/SalvareDlg.h"

#include "common/qtromanian/RomanianFileDialog.h"
#include "common/records/AppSettings.h"
#include "qel/admin/backup/BackupFiles.h"
#include "qel/admin/backup/WaitCursor.h"
#include "qel/data/ShowMessage.h"
#include "qel/data/SqlErrorLog.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/dialogs/Gradient.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <ctime>

CSalvareDlg::CSalvareDlg(QWidget* parent, BackupServiceFactory factory)
    : CDialogEx(TemplateIdValue, parent), m_factory(std::move(factory))
{
    setWindowTitle(QStringLiteral("Salvare Baza de Date"));

    auto* label = SetCtrlId(new QLabel(QStringLiteral("Destinatie"), this), -1);
    m_pathEdit = SetCtrlId(new QLineEdit(this), IdPath);
    label->setBuddy(m_pathEdit);
    auto* cauta = SetCtrlId(new QPushButton(QStringLiteral("&Cauta"), this), IdCauta);
    auto* start = SetCtrlId(new QPushButton(QStringLiteral("&Start"), this), IdStart);
    // Both buttons get at least the pixel width that 50 by 14 dialog units convert to, so they
    // match.
    const int buttonWidth = DialogUnitsToPixels(50, 14).width();
    cauta->setMinimumWidth(buttonWidth);
    start->setMinimumWidth(buttonWidth);
    start->setDefault(true);

    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(m_pathEdit, 1);
    pathRow->addWidget(cauta);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(start);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addLayout(pathRow);
    layout->addStretch(1);
    layout->addLayout(buttons);

    connect(cauta, &QPushButton::clicked, this, &CSalvareDlg::OnCauta);
    connect(start, &QPushButton::clicked, this, &CSalvareDlg::OnStart);

    // OnInitDialog must run after m_pathEdit exists, because it writes the proposed path into it.
    OnInitDialog();
    ResizeToDialogUnits(300, 62);
}

CSalvareDlg::~CSalvareDlg() = default;

void CSalvareDlg::OnInitDialog()
{
    SetBackground({}, {}, 0, BackgroundGradient, kGradientColor1, kGradientColor2);
    m_name = BackupFileName(theSettings.database, std::time(nullptr));
    m_path = BackupFolder() + m_name;
    // An empty factory falls back to CreateBackupService. A null service is only reported here;
    // OnStart then refuses to run.
    m_service = m_factory ? m_factory() : CreateBackupService();
    if (!m_service)
        ShowMessage("Failed to create !");
    m_pathEdit->setText(QString::fromStdString(m_path));
}

std::string CSalvareDlg::BrowseForFolder(const std::string& title)
{
    return RomanianFolderChooser::Choose(nullptr, QString::fromStdString(title)).toStdString();
}

void CSalvareDlg::OnCauta()
{
    std::string folder = BrowseForFolder("Alegeti folder-ul unde se va face back-up");
    if (folder.empty()) {
        ShowMessage("Cale invalida !");
        return;
    }
    // The chooser's folder may lack a trailing slash, so one is added before the name is joined.
    // For example, "C:/Salvari" becomes "C:/Salvari/" followed by the name.
    if (folder.back() != '/')
        folder += '/';
    // The name is rebuilt with the current time, so a later browse proposes a newer name than the
    // one shown at opening.
    m_name = BackupFileName(theSettings.database, std::time(nullptr));
    m_path = folder + m_name;
    m_pathEdit->setText(QString::fromStdString(m_path));
}

void CSalvareDlg::OnStart()
{
    // The wait cursor stays for the whole backup and is restored on every return, the early ones
    // included.
    WaitCursor wait;
    // The path is taken as the edit shows it: the user may have typed another one.
    m_path = m_pathEdit->text().trimmed().toStdString();
    if (m_path.empty()) {
        ShowMessage("Lipsa cale pentru salvare !");
        return;
    }
    if (!m_service) {
        ShowMessage("Nu am putut face salvarea !");
        return;
    }
    std::string error;
    // Each outcome gets its own message. Both failures also append to the SQL error log the text
    // that MakeZippedBackup wrote into error.
    switch (MakeZippedBackup(*m_service, SettingsLogin(), m_path, error)) {
    case BackupOutcome::Done:
        ShowMessage("Salvare efectuata !");
        break;
    case BackupOutcome::BackupFailed:
        AppendSqlErrorLog(error);
        ShowMessage("Nu am putut face salvarea !");
        break;
    case BackupOutcome::ZipFailed:
        AppendSqlErrorLog(error);
        // The backup file stays where it was written: only its archive is missing.
        ShowMessage("Nu am putut face salvarea !\nFisierul de salvare a ramas necomprimat: " + m_path);
        break;
    }
}
