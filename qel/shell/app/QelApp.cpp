#include "qel/shell/app/QelApp.h"

#include "common/base/DateTime.h"
#include "common/db/DbLibrary.h"
#include "common/records/AppSettings.h"
#include "common/settings/SettingsFileUpdate.h"
#include "qel/data/AgentDataAccess.h"
#include "qel/data/AppFolder.h"
#include "qel/data/ShowMessage.h"
#include "qel/shell/app/AboutDlg.h"
#include "qel/shell/app/AgentSettings.h"
#include "qel/shell/app/AppPictures.h"
#include "qel/shell/app/DocumentEditorWiring.h"
#include "qel/shell/app/MainFrame.h"
#include "qel/shell/app/XmlMessages.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

CSettingsFile theSettingsFile;
CQelApp theApp;

namespace {

namespace fs = std::filesystem;

constexpr char kSettingsRoot[] = "TARVO";

std::string& AppPathOverride()
{
    static std::string folder;
    return folder;
}

std::string ModulePath()
{
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.string();
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

CQelApp::CQelApp() = default;

CQelApp::~CQelApp() = default;

std::string CQelApp::FolderOfModule(const std::string& modulePath)
{
    const auto first = modulePath.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = modulePath.find_last_not_of(" \t\r\n");
    const std::string trimmed = modulePath.substr(first, last - first + 1);
    const auto slash = trimmed.find_last_of('/');
    return slash == std::string::npos ? std::string() : trimmed.substr(0, slash);
}

std::string CQelApp::GetAppPath()
{
    if (!AppPathOverride().empty())
        return AppPathOverride();
    return FolderOfModule(ModulePath());
}

void CQelApp::SetAppPath(const std::string& folder)
{
    AppPathOverride() = folder;
}

int CQelApp::FileExists(const std::string& path)
{
    std::error_code error;
    return fs::exists(path, error) ? 1 : 0;
}

std::string CQelApp::MakeTempPdfPath()
{
    return GetAppPath() + "/Temp/" + DateTime::Now().Format("%d.%m.%Y.%H.%M.%S") + ".pdf";
}

void CQelApp::DeleteFilesByExtension(const std::string& folder, const std::string& extension)
{
    if (folder.empty())
        return;
    const std::string wanted = "." + Lower(extension);
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (!it->is_regular_file(ignored))
            continue;
        if (Lower(it->path().extension().string()) == wanted)
            fs::remove(it->path(), ignored);
    }
}

std::string CQelApp::SettingsFilePath()
{
    return GetAppPath() + "/" + "Tarvo_Agent" + ".cfg";
}

void CQelApp::LoadDatabaseSettings()
{
    ReadDatabaseSettings(theSettingsFile, GetAppPath(), theSettings);
    std::error_code ignored;
    fs::create_directory(theSettings.tempPath, ignored);
}

int CQelApp::RegisterAgent()
{
    if (theSettingsFile.GetInt("PERSOANA", "procesat", 0) != 0)
        return 1;
    // The login refuses an id of 0 or less before it gets here; never store such a person.
    CPersoanaJuridicaRecord record = ReadAgentPerson(theSettingsFile, theSettings.agentPersonId);
    if (record.id <= 0 || !theDb.InsertPersoanaJuridica(&record, 1)) {
        theSettings.agentPersonId = -1;
        ShowMessage("Nu am putut insera informatiile despre acest agent !");
        return 0;
    }
    theSettingsFile.SetInt("PERSOANA", "procesat", 1);
    // The mark is set on the file as it is now, so that what other programs saved in it since the
    // start stays; a file that went meanwhile is not made again with the mark alone.
    const SettingsUpdate saved = UpdateSettingsFile(
        SettingsFilePath(), kSettingsRoot,
        [](CSettingsFile& file) { return file.SetInt("PERSOANA", "procesat", 1) == 1; }, MissingSettingsFile::Refuse);
    if (saved != SettingsUpdate::Saved) {
        // The person is stored; the login goes on, but the next start would register it again.
        ShowMessage("Nu am putut salva fisierul de setari " + SettingsFilePath() + " !");
    }
    return 1;
}

bool CQelApp::InitInstance()
{
    const std::string appPath = GetAppPath();
    SetApplicationFolder(appPath);
    SetErrorLogFile(appPath + "/erori.txt", "");
    ShowXmlDiagnosticsAsMessages();

    const std::string settingsPath = SettingsFilePath();
    if (!FileExists(settingsPath)) {
        ShowMessage("Nu am putut citi fisierul de setari !");
        return false;
    }
    // Copies of the settings file left by a save that was killed half-way hold the whole
    // enciphered file: they go at every start where no other program is saving it.
    RemoveAbandonedSaves(settingsPath);
    // A file of another kind, and one that cannot be read or deciphered, stop the start alike:
    // going on would run with empty settings.
    if (!theSettingsFile.Load(kSettingsRoot, settingsPath)
        || theSettingsFile.FoundUnreadableFile()) {
        ShowMessage("Nu am putut citi setarile bazei client");
        return false;
    }
    LoadDatabaseSettings();
    InstallDocumentEditors();
    std::error_code ignored;
    fs::create_directory(appPath + "/Temp", ignored);
    fs::create_directory(appPath + "/BackUp", ignored);

    QCoreApplication::setOrganizationName(QStringLiteral("Local AppWizard-Generated Applications"));
    QCoreApplication::setApplicationName(QStringLiteral("Tarvo"));

    mainFrame_ = std::make_unique<CMainFrame>(std::move(backgroundPicture_));
    mainFrame_->setWindowTitle(QStringLiteral("TARVO"));
    mainFrame_->showMaximized();
    return true;
}

int CQelApp::Run()
{
    // The main window's picture is decoded while the settings are read and the window is built.
    backgroundPicture_ = StartReadingBackgroundPicture();
    if (!InitInstance()) {
        backgroundPicture_ = {};  // waits for the reading, which uses Qt, to end
        return 1;
    }
    const int code = QApplication::exec();
    DestroyMainWnd();
    return code;
}

void CQelApp::DestroyMainWnd()
{
    mainFrame_.reset();
}

void CQelApp::OnAppAbout()
{
    CAboutDlg dialog(mainFrame_.get());
    const QPoint origin = CMainFrame::GetCursorPoint();
    dialog.SetZoomOrigin(origin.x(), origin.y());
    dialog.exec();
}
