#include "AgentDatabase.h"
#include "DateFieldDriver.h"
#include "PgCluster.h"
#include "QtDialogDriver.h"
#include "ScriptedMessages.h"
#include "common/base/ProgramLocale.h"
#include "common/db/DbConnection.h"
#include "common/qtromanian/RomanianFileDialog.h"
#include "common/records/AppSettings.h"
#include "qel/admin/backup/BackupCommands.h"
#include "qel/admin/backup/BackupFiles.h"
#include "qel/admin/backup/PgBackupService.h"
#include "qel/admin/backup/RestaurareDlg.h"
#include "qel/admin/backup/SalvareDlg.h"
#include "qel/data/AgentDataAccess.h"
#include "qel/data/AppFolder.h"
#include "qel/shell/controls/ReportListCtrl.h"
#include "qel/shell/controls/StatusColorDateCtrl.h"
#include "qel/shell/dialogs/DlgItem.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <utime.h>

namespace fs = std::filesystem;
using tarvo::test::PgCluster;
using tarvo::test::ScriptedMessages;

namespace {

constexpr char kDb[] = "qel_backup";

QApplication& QtApp()
{
    static int argc = 1;
    static char name[] = "qel-backup-test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        auto* made = new QApplication(argc, argv);  // never destroyed: see Qt's exit order
        SetProgramNumericLocale();  // as the programs set up theirs
        return made;
    }();
    return *app;
}

std::string Sql(const std::string& sql)
{
    std::string out = PgCluster::Get().Psql(kDb, sql);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

template <class W>
W* Item(const QWidget* dialog, int id)
{
    auto* w = qobject_cast<W*>(FindDlgItem(dialog, id));
    EXPECT_NE(w, nullptr) << "control " << id;
    return w;
}

void Click(const QWidget* dialog, int id)
{
    auto* button = Item<QAbstractButton>(dialog, id);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

std::vector<std::string> FilesIn(const std::string& folder, const std::string& ending)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        if (name.size() >= ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

void WriteFile(const std::string& path, const std::string& content)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

void SetFileTime(const std::string& path, const QDateTime& time)
{
    const auto t = static_cast<time_t>(time.toSecsSinceEpoch());
    utimbuf times{t, t};
    ASSERT_EQ(::utime(path.c_str(), &times), 0);
}

struct FileAt {
    const char* name;
    QDateTime time;
};

// Backups in BackUp, each last written at its time.
template <std::size_t N>
void WriteBackups(const FileAt (&files)[N])
{
    for (const FileAt& f : files) {
        WriteFile(BackupFolder() + f.name, "x");
        SetFileTime(BackupFolder() + f.name, f.time);
    }
}

// The file names the restore list shows, top to bottom.
std::vector<std::string> ListedNames(const CRestaurareDlg& dialog)
{
    std::vector<std::string> names;
    const auto* list = Item<CReportListCtrl>(&dialog, CRestaurareDlg::IdList);
    for (int row = 0; list != nullptr && row < list->GetRowCount(); ++row)
        names.push_back(list->GetCellText(row, 0));
    return names;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Selects the only listed backup and starts the restore.
void RestoreTheListedBackup(CRestaurareDlg& dialog)
{
    auto* list = Item<CReportListCtrl>(&dialog, CRestaurareDlg::IdList);
    ASSERT_EQ(list->GetRowCount(), 1);
    list->selectRow(0);
    Click(&dialog, CRestaurareDlg::IdStart);
}

// What an update leaves behind: a view that depends on a table, a new table and function (made
// by the program's login), and a changed row.
void ChangeTheDatabase(const std::string& name)
{
    CDbConnection& c = theDb.GetConnection();
    ASSERT_EQ(c.ExecuteCommand("create view w_judete_noi as select id, denumire from tip_judet"), 1);
    ASSERT_EQ(c.ExecuteCommand("create table tabela_noua (x int)"), 1);
    ASSERT_EQ(c.ExecuteCommand("create function functie_noua() returns int language sql as 'select 1'"), 1);
    Sql("update tip_judet set denumire = '" + name + "' where id = (select min(id) from tip_judet)");
}

std::string FirstCounty()
{
    return Sql("select denumire from tip_judet where id = (select min(id) from tip_judet)");
}

// Which of the objects of ChangeTheDatabase exist: "view table function".
std::string AddedObjects()
{
    return Sql("select concat_ws(' ', to_regclass('w_judete_noi'), to_regclass('tabela_noua'), "
               "to_regproc('functie_noua'))");
}

// An ODBC data source of the test cluster's agent database, listed in a private odbc.ini
// while it lives.
class TempDataSource {
public:
    explicit TempDataSource(const std::string& folder, const std::string& name) : path_(folder + "/odbc.ini")
    {
        std::ofstream(path_) << "[" << name << "]\nDriver=" << PgCluster::OdbcDriver()
                             << "\nServername=" << PgCluster::Get().SocketDir() << "\nPort=5432\nDatabase="
                             << kDb << "\n";
        ::setenv("ODBCINI", path_.c_str(), 1);
    }
    ~TempDataSource() { ::unsetenv("ODBCINI"); }
    TempDataSource(const TempDataSource&) = delete;
    TempDataSource& operator=(const TempDataSource&) = delete;

private:
    std::string path_;
};

// A service that records its calls and fails on request.
class FakeService : public CBackupService {
public:
    bool failBackup = false;
    bool failRestore = false;
    std::vector<std::string> restoredFiles;
    int Backup(const BackupLogin&, const std::string& path) override
    {
        if (failBackup)
            return 0;
        WriteFile(path, "dump");
        return 1;
    }
    int Restore(const BackupLogin&, const std::string& path) override
    {
        restoredFiles.push_back(path);
        return failRestore ? 0 : 1;
    }
};

BackupServiceFactory Fake(FakeService*& created, bool failBackup = false, bool failRestore = false)
{
    return [&created, failBackup, failRestore]() {
        auto s = std::make_unique<FakeService>();
        s->failBackup = failBackup;
        s->failRestore = failRestore;
        created = s.get();
        return std::unique_ptr<CBackupService>(std::move(s));
    };
}

BackupServiceFactory NoService()
{
    return [] { return std::unique_ptr<CBackupService>(); };
}

// One demo agent database; theDb logged in as the demo login, the application folder a fresh
// temporary folder per test.
class BackupDialogsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        QtApp();
        static bool created = false;
        if (!created) {
            tarvo::test::CreateAgentDatabase(kDb, true);
            created = true;
        }
    }

    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "qel-backup-XXXXXX").string();
        appFolder_ = ::mkdtemp(pattern.data());
        SetApplicationFolder(appFolder_);
        fs::create_directories(BackupFolder());
        theSettings.server = PgCluster::Get().SocketDir();
        theSettings.database = kDb;
        theSettings.user = tarvo::test::kDemoLogin;
        theSettings.password = tarvo::test::DemoPassword();
        ASSERT_EQ(theDb.Connect(theSettings.server, theSettings.database, theSettings.user,
                                theSettings.password), 1);
    }

    void TearDown() override
    {
        theDb.Disconnect();
        std::error_code ec;
        fs::remove_all(appFolder_, ec);
    }

    // Grabs the dialog to a PNG when TARVO_GRAB_DIR names a folder (to look at the layout).
    static void Grab(QWidget& dialog, const char* name)
    {
        if (const char* dir = std::getenv("TARVO_GRAB_DIR")) {
            dialog.show();
            QApplication::processEvents();
            dialog.grab().save(QString::fromStdString(std::string(dir) + "/" + name));
        }
    }

    [[nodiscard]] std::string ErrorLog() const { return ReadFile(appFolder_ + "/sqlerror.log"); }

    // A backup of the agent database as it is now, in BackUp, made by the backup dialog.
    void MakeBackup()
    {
        CSalvareDlg dialog;
        Click(&dialog, CSalvareDlg::IdStart);
        ASSERT_EQ(messages_.Texts(), std::vector<std::string>{"Salvare efectuata !"});
        messages_.Forget();
    }

    std::string appFolder_;
    ScriptedMessages messages_;
};

TEST_F(BackupDialogsTest, BackupThenRestoreUndoesAChange)
{
    const std::string original = Sql("select denumire from tip_judet where id = (select min(id) from tip_judet)");
    ASSERT_FALSE(original.empty());

    {
        CSalvareDlg dialog;
        Grab(dialog, "salvare.png");
        const std::string path = Item<QLineEdit>(&dialog, CSalvareDlg::IdPath)->text().toStdString();
        EXPECT_EQ(path, BackupFolder() + dialog.BackupName());
        EXPECT_EQ(dialog.BackupName().rfind(std::string(kDb) + "_", 0), 0u);
        Click(&dialog, CSalvareDlg::IdStart);
        EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Salvare efectuata !"});
    }
    const auto zips = FilesIn(BackupFolder(), ".zip");
    ASSERT_EQ(zips.size(), 1u);
    EXPECT_TRUE(FilesIn(BackupFolder(), ".bak").empty());

    Sql("update tip_judet set denumire = 'Schimbat' where id = (select min(id) from tip_judet)");
    messages_.Forget();

    // The restore runs through the command's modal dialog.
    bool selected = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        Grab(*dialog, "restaurare.png");
        auto* list = Item<CReportListCtrl>(dialog, CRestaurareDlg::IdList);
        ASSERT_EQ(list->GetRowCount(), 1);
        EXPECT_EQ(list->GetCellText(0, 0), zips[0]);
        EXPECT_EQ(list->GetCellText(0, 1), BackupFolder() + zips[0]);
        list->selectRow(0);
        selected = true;
        Click(dialog, CRestaurareDlg::IdStart);
    });
    EXPECT_TRUE(RunRestoreCommand(nullptr));
    ASSERT_TRUE(selected);
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Refacere completa !"});
    EXPECT_EQ(Sql("select denumire from tip_judet where id = (select min(id) from tip_judet)"), original);
    EXPECT_TRUE(theDb.IsConnected());
    // The safety backup sits beside the restored one; nothing unpacked is left behind.
    EXPECT_EQ(FilesIn(BackupFolder(), ".zip").size(), 2u);
    EXPECT_TRUE(FilesIn(appFolder_, ".bak").empty());
    EXPECT_TRUE(FilesIn(BackupFolder(), ".bak").empty());
}

TEST_F(BackupDialogsTest, WrongPasswordIsReportedAsFailure)
{
    theSettings.password = "not-the-password";
    CSalvareDlg dialog;
    Click(&dialog, CSalvareDlg::IdStart);
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Nu am putut face salvarea !"});
    EXPECT_TRUE(FilesIn(BackupFolder(), ".zip").empty());
    EXPECT_TRUE(FilesIn(BackupFolder(), ".bak").empty());
    // The tool's own words go to the log, the password never.
    const std::string log = ErrorLog();
    EXPECT_NE(log.find("[QEL]["), std::string::npos) << log;
    EXPECT_NE(log.find("pg_dump failed"), std::string::npos) << log;
    EXPECT_NE(log.find("password authentication failed"), std::string::npos) << log;
    EXPECT_EQ(log.find("not-the-password"), std::string::npos) << log;

    CPgBackupService service;
    EXPECT_EQ(service.Backup({theSettings.server, kDb, "sa", "not-the-password"},
                             appFolder_ + "/x.bak"), 0);
    EXPECT_EQ(service.LastError().find("not-the-password"), std::string::npos);
}

TEST_F(BackupDialogsTest, RestoreOfAnUnreadableFileFailsAndKeepsTheDatabase)
{
    const std::string before = Sql("select count(*) from tip_judet");
    WriteFile(appFolder_ + "/garbage.bak", "not a dump");
    CPgBackupService service;
    EXPECT_EQ(service.Restore({theSettings.server, kDb, theSettings.user, theSettings.password},
                              appFolder_ + "/garbage.bak"), 0);
    EXPECT_FALSE(service.LastError().empty());
    EXPECT_EQ(Sql("select count(*) from tip_judet"), before);
}

TEST_F(BackupDialogsTest, BackupDialogPathChoices)
{
    struct FolderDialog : CSalvareDlg {
        using CSalvareDlg::CSalvareDlg;
        std::string answer;
        std::string BrowseForFolder(const std::string& title) override
        {
            EXPECT_EQ(title, "Alegeti folder-ul unde se va face back-up");
            return answer;
        }
    };
    FakeService* fake = nullptr;
    FolderDialog dialog(nullptr, Fake(fake));
    auto* edit = Item<QLineEdit>(&dialog, CSalvareDlg::IdPath);

    dialog.answer = "";
    Click(&dialog, CSalvareDlg::IdCauta);
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Cale invalida !"});

    messages_.Forget();
    dialog.answer = appFolder_ + "/alta";
    Click(&dialog, CSalvareDlg::IdCauta);
    EXPECT_TRUE(messages_.Texts().empty());
    EXPECT_EQ(edit->text().toStdString(), appFolder_ + "/alta/" + dialog.BackupName());
    Click(&dialog, CSalvareDlg::IdStart);
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Salvare efectuata !"});
    EXPECT_EQ(FilesIn(appFolder_ + "/alta", ".zip").size(), 1u);

    messages_.Forget();
    edit->clear();
    Click(&dialog, CSalvareDlg::IdStart);
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Lipsa cale pentru salvare !"});
}

// "Cauta" opens the programs' folder chooser, folders only: a folder written into it and Enter
// make the backup's path; Escape leaves the path and says so.
TEST_F(BackupDialogsTest, CautaTakesTheFolderFromTheFolderChooser)
{
    FakeService* fake = nullptr;
    CSalvareDlg dialog(nullptr, Fake(fake));
    auto* edit = Item<QLineEdit>(&dialog, CSalvareDlg::IdPath);
    const std::string folder = appFolder_ + "/Salvari de siguranta ale agentului";
    fs::create_directories(folder);
    struct Case {
        const char* name;
        Qt::Key key;
        bool chosen;
    };
    for (const Case& c : {Case{"enter", Qt::Key_Return, true}, Case{"escape", Qt::Key_Escape, false}}) {
        const QString before = edit->text();
        messages_.Forget();
        const bool opened = tarvo::test::WithNextModal([&] { Click(&dialog, CSalvareDlg::IdCauta); },
            [&](QWidget* modal) {
                auto* chooser = qobject_cast<RomanianFolderChooser*>(modal);
                ASSERT_NE(chooser, nullptr);
                EXPECT_EQ(chooser->windowTitle().toStdString(), "Alegeti folder-ul unde se va face back-up");
                EXPECT_EQ(chooser->fileMode(), QFileDialog::Directory);
                // Typed whole: Qt's completion quotes what is typed key by key as an absolute path.
                auto* name = qobject_cast<QLineEdit*>(chooser->focusWidget());
                ASSERT_NE(name, nullptr);
                name->setText(QString::fromStdString(folder));
                QTest::keyClick(chooser->focusWidget(), c.key);
            });
        ASSERT_TRUE(opened) << c.name;
        if (c.chosen) {
            EXPECT_TRUE(messages_.Texts().empty());
            EXPECT_EQ(edit->text().toStdString(), folder + "/" + dialog.BackupName());
        } else {
            EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Cale invalida !"});
            EXPECT_EQ(edit->text(), before);
        }
    }
}

TEST_F(BackupDialogsTest, NoServiceStillOpensAndFailsTheBackup)
{
    CSalvareDlg dialog(nullptr, NoService());
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Failed to create !"});
    messages_.Forget();
    Click(&dialog, CSalvareDlg::IdStart);
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Nu am putut face salvarea !"});
}

TEST_F(BackupDialogsTest, RestoreFailures)
{
    struct Case {
        const char* name;
        bool corruptArchive;
        bool noService;
        bool failRestore;
        std::vector<std::string> messages;
        bool restoreCalled;
    };
    const Case cases[] = {
        // An unreadable archive stops before the database is touched.
        {"corrupt archive", true, false, false, {"Nu am putut face refacerea bazei de date !"}, false},
        {"no service", false, true, false, {"Failed to create !", "Nu pot salva baza veche ! "}, false},
        // A failed restore reconnects to the unchanged database.
        {"restore fails", false, false, true,
         {"Nu am putut face refacerea bazei de date !", "Nu pot face reface baza veche ! "}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(BackupFolder());
        if (c.corruptArchive)
            WriteFile(BackupFolder() + "qel_backup_1.zip", "not a zip");
        else
            WriteFile(BackupFolder() + "qel_backup_1.bak", "dump");
        messages_.Forget();
        FakeService* fake = nullptr;
        CRestaurareDlg dialog(nullptr, c.noService ? NoService() : Fake(fake, false, c.failRestore));
        auto* list = Item<CReportListCtrl>(&dialog, CRestaurareDlg::IdList);
        ASSERT_EQ(list->GetRowCount(), 1);
        list->selectRow(0);
        Click(&dialog, CRestaurareDlg::IdStart);
        EXPECT_EQ(messages_.Texts(), c.messages);
        EXPECT_FALSE(dialog.Restored());
        EXPECT_TRUE(theDb.IsConnected());
        EXPECT_EQ(fake && !fake->restoredFiles.empty(), c.restoreCalled);
        if (c.restoreCalled) {
            EXPECT_EQ(fake->restoredFiles[0], appFolder_ + "/qel_backup_1.bak");
        }
        EXPECT_TRUE(FilesIn(appFolder_, ".bak").empty());
    }
}

TEST_F(BackupDialogsTest, PlainBackupFileIsCopiedForTheRestore)
{
    WriteFile(BackupFolder() + "Sub/copie.bak", "dump");
    FakeService* fake = nullptr;
    CRestaurareDlg dialog(nullptr, Fake(fake));
    auto* list = Item<CReportListCtrl>(&dialog, CRestaurareDlg::IdList);
    ASSERT_EQ(list->GetRowCount(), 1);
    list->selectRow(0);
    Click(&dialog, CRestaurareDlg::IdStart);
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Refacere completa !"});
    ASSERT_NE(fake, nullptr);
    EXPECT_TRUE(dialog.Restored());
    EXPECT_TRUE(theDb.IsConnected());
    // The safety backup was added to BackUp.
    EXPECT_EQ(FilesIn(BackupFolder(), ".zip").size(), 1u);
}

// The safety backup is named after the current second; a backup that already has that name
// (one taken a moment before the restore) stays as it was.
TEST_F(BackupDialogsTest, SafetyBackupNeverReplacesAnExistingBackup)
{
    const std::time_t now = std::time(nullptr);
    std::vector<std::pair<std::string, std::string>> kept;  // archive, its bytes
    for (std::time_t t = now; t <= now + 2; ++t) {
        const std::string bak = appFolder_ + "/" + BackupFileName(kDb, t);
        WriteFile(bak, "salvare de pastrat");
        const std::string zip = BackupFolder() + FileNamePart(ZipPathFor(bak));
        std::string error;
        ASSERT_EQ(ZipBackupFile(bak, zip, error), 1) << error;
        fs::remove(bak);
        kept.emplace_back(zip, ReadFile(zip));
    }
    FakeService* fake = nullptr;
    CRestaurareDlg dialog(nullptr, Fake(fake));
    auto* list = Item<CReportListCtrl>(&dialog, CRestaurareDlg::IdList);
    ASSERT_EQ(list->GetRowCount(), 3);
    list->selectRow(0);
    Click(&dialog, CRestaurareDlg::IdStart);
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Refacere completa !"});
    EXPECT_EQ(FilesIn(BackupFolder(), ".zip").size(), 4u);
    for (const auto& [path, bytes] : kept)
        EXPECT_EQ(ReadFile(path), bytes) << path;
}

// With the filter on, the list holds the backups written from the from-moment to the
// to-moment, both taken whole: date and time of day. Off, it holds them all, newest first.
TEST_F(BackupDialogsTest, DateFilterComparesDatesAndTimesOfDay)
{
    const FileAt files[] = {
        {"before.zip", QDateTime(QDate(2026, 5, 10), QTime(11, 59, 59))},
        {"from.zip", QDateTime(QDate(2026, 5, 10), QTime(12, 0, 0))},
        {"to.zip", QDateTime(QDate(2026, 5, 12), QTime(8, 0, 0))},
        {"after.zip", QDateTime(QDate(2026, 5, 12), QTime(8, 0, 1))},
    };
    WriteBackups(files);
    FakeService* fake = nullptr;
    CRestaurareDlg dialog(nullptr, Fake(fake));
    auto* from = Item<CStatusColorDateCtrl>(&dialog, CRestaurareDlg::IdFrom);
    EXPECT_EQ(ListedNames(dialog), (std::vector<std::string>{"after.zip", "to.zip", "from.zip", "before.zip"}));
    EXPECT_FALSE(from->isEnabled());

    dialog.SetDateRange(DateTime(2026, 5, 10, 12, 0, 0), DateTime(2026, 5, 12, 8, 0, 0));
    Click(&dialog, CRestaurareDlg::IdFiltru);
    EXPECT_TRUE(from->isEnabled());
    EXPECT_TRUE(Item<CStatusColorDateCtrl>(&dialog, CRestaurareDlg::IdTo)->isEnabled());
    Click(&dialog, CRestaurareDlg::IdConfirma);
    EXPECT_EQ(ListedNames(dialog), (std::vector<std::string>{"to.zip", "from.zip"}));

    Click(&dialog, CRestaurareDlg::IdFiltru);
    EXPECT_FALSE(from->isEnabled());
    Click(&dialog, CRestaurareDlg::IdConfirma);
    EXPECT_EQ(ListedNames(dialog).size(), 4u);
}

// Both pickers start at the moment the dialog opens: ticking the filter alone lists nothing
// written before that moment, also earlier the same day.
TEST_F(BackupDialogsTest, PickersStartAtTheMomentTheDialogOpens)
{
    WriteFile(BackupFolder() + "adineauri.zip", "x");
    SetFileTime(BackupFolder() + "adineauri.zip", QDateTime::currentDateTime().addSecs(-60));
    FakeService* fake = nullptr;
    const DateTime opening = DateTime::Now();
    CRestaurareDlg dialog(nullptr, Fake(fake));
    const DateTime opened = DateTime::Now();
    EXPECT_GE(dialog.FromDate(), opening);
    EXPECT_LE(dialog.FromDate(), opened);
    EXPECT_EQ(dialog.ToDate(), dialog.FromDate());
    EXPECT_EQ(ListedNames(dialog), std::vector<std::string>{"adineauri.zip"});

    auto* filter = Item<QCheckBox>(&dialog, CRestaurareDlg::IdFiltru);
    filter->setFocus();
    QTest::keyClick(filter, Qt::Key_Space);
    Click(&dialog, CRestaurareDlg::IdConfirma);
    EXPECT_TRUE(ListedNames(dialog).empty());
}

// The two pickers are the program's own date field: every way of typing a whole date from every
// part, and the calendar opened from the keyboard and closed with Escape.
TEST_F(BackupDialogsTest, DatePickersTakeDatesAsEveryDateField)
{
    FakeService* fake = nullptr;
    CRestaurareDlg dialog(nullptr, Fake(fake));
    dialog.SetAnimation(false);
    ASSERT_NO_FATAL_FAILURE(tarvo::test::ShowActive(dialog));
    auto* filter = Item<QCheckBox>(&dialog, CRestaurareDlg::IdFiltru);
    filter->setFocus();
    tarvo::test::Press(dialog, Qt::Key_Space);
    for (const int id : {CRestaurareDlg::IdFrom, CRestaurareDlg::IdTo}) {
        SCOPED_TRACE(id == CRestaurareDlg::IdFrom ? "De la" : "Pana la");
        auto* date = Item<CStatusColorDateCtrl>(&dialog, id);
        ASSERT_TRUE(date->isEnabled());
        tarvo::test::CheckTypedDates(dialog, date);
        tarvo::test::CheckCalendarKeys(dialog, date);
    }
}

// A date typed into "De la" or "Pana la", after Tab or Shift+Tab, is the date of that bound at
// the time of day its picker holds, and "&Confirma" (Enter on it) lists by it.
TEST_F(BackupDialogsTest, TypedDatesFilterTheBackups)
{
    using tarvo::test::DateArrival;
    const FileAt files[] = {
        {"a.zip", QDateTime(QDate(2025, 11, 10), QTime(11, 59, 59))},
        {"b.zip", QDateTime(QDate(2025, 11, 10), QTime(12, 0, 0))},
        {"c.zip", QDateTime(QDate(2026, 2, 1), QTime(12, 0, 0))},
        {"d.zip", QDateTime(QDate(2026, 2, 1), QTime(12, 0, 1))},
    };
    WriteBackups(files);
    // The pickers hold noon; the range left open around the files.
    const DateTime from(2025, 1, 1, 12, 0, 0);
    const DateTime to(2026, 12, 31, 12, 0, 0);
    struct Case {
        int field;
        const char* keys;
        DateTime kept;
        std::vector<std::string> listed;
    };
    const Case cases[] = {
        {CRestaurareDlg::IdFrom, "10.11.2025", DateTime(2025, 11, 10, 12, 0, 0), {"d.zip", "c.zip", "b.zip"}},
        {CRestaurareDlg::IdFrom, "1.2.2026", DateTime(2026, 2, 1, 12, 0, 0), {"d.zip", "c.zip"}},
        {CRestaurareDlg::IdFrom, "10/11/2025", DateTime(2025, 11, 10, 12, 0, 0), {"d.zip", "c.zip", "b.zip"}},
        {CRestaurareDlg::IdTo, "10.11.2025", DateTime(2025, 11, 10, 12, 0, 0), {"b.zip", "a.zip"}},
        {CRestaurareDlg::IdTo, "1.2.2026", DateTime(2026, 2, 1, 12, 0, 0), {"c.zip", "b.zip", "a.zip"}},
        {CRestaurareDlg::IdTo, "10/11/2025", DateTime(2025, 11, 10, 12, 0, 0), {"b.zip", "a.zip"}},
    };
    FakeService* fake = nullptr;
    CRestaurareDlg dialog(nullptr, Fake(fake));
    dialog.SetAnimation(false);
    ASSERT_NO_FATAL_FAILURE(tarvo::test::ShowActive(dialog));
    Click(&dialog, CRestaurareDlg::IdFiltru);
    for (const Case& c : cases) {
        for (const DateArrival arrival : {DateArrival::Tab, DateArrival::ShiftTab}) {
            const bool typedFrom = c.field == CRestaurareDlg::IdFrom;
            SCOPED_TRACE(std::string(typedFrom ? "De la " : "Pana la ") + c.keys + " after " +
                         tarvo::test::ArrivalName(arrival));
            dialog.SetDateRange(from, to);
            auto* date = Item<CStatusColorDateCtrl>(&dialog, c.field);
            ASSERT_NO_FATAL_FAILURE(tarvo::test::Arrive(dialog, date, arrival));
            tarvo::test::TypeKeys(dialog, c.keys);
            tarvo::test::EnterOn(dialog, CRestaurareDlg::IdConfirma);
            EXPECT_EQ(dialog.FromDate(), typedFrom ? c.kept : from);
            EXPECT_EQ(dialog.ToDate(), typedFrom ? to : c.kept);
            EXPECT_EQ(ListedNames(dialog), c.listed);
        }
    }
    Grab(dialog, "restaurare-filtru.png");
}

// A restore brings the database back to the backup, whatever an update added or changed since,
// whether the login is a member of the role that owns the database and its objects (no
// superuser, no right to create databases) or that owner itself.
TEST_F(BackupDialogsTest, RestoreUndoesAddedObjectsAndChangedRows)
{
    const std::string original = FirstCounty();
    for (const bool loginOwnsTheDatabase : {false, true}) {
        SCOPED_TRACE(loginOwnsTheDatabase ? "the login owns the database" : "the login is a member of the owner");
        fs::remove_all(BackupFolder());
        const std::string owner = loginOwnsTheDatabase ? "sa" : "tarvo_agent";
        if (loginOwnsTheDatabase)
            Sql("reassign owned by tarvo_agent to sa");
        MakeBackup();
        ChangeTheDatabase("Judet schimbat de actualizare");
        ASSERT_EQ(AddedObjects(), "w_judete_noi tabela_noua functie_noua");

        {
            CRestaurareDlg dialog;
            RestoreTheListedBackup(dialog);
            EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Refacere completa !"}) << ErrorLog();
            EXPECT_TRUE(dialog.Restored());
        }
        messages_.Forget();
        EXPECT_TRUE(theDb.IsConnected());
        EXPECT_EQ(AddedObjects(), "");
        EXPECT_EQ(FirstCounty(), original);
        // The restored objects belong to the role that owned them, and the program works on them.
        EXPECT_EQ(Sql("select pg_get_userbyid(relowner) from pg_class where relname = 'tip_judet'"), owner);
        EXPECT_EQ(Sql("select count(*) from pg_extension where extname = 'citext'"), "1");
        EXPECT_EQ(theDb.GetConnection().ExecuteCommand("select count(*) from w_tip_persoana_fj"), 1);
        if (loginOwnsTheDatabase)
            Sql("reassign owned by sa to tarvo_agent");
    }
}

// A damaged backup is found out before the database changes or while the restore runs; either
// way the database stays as it was, the program connected to it, and the log says why.
TEST_F(BackupDialogsTest, DamagedBackupsLeaveTheDatabaseAsItWas)
{
    // Dumps made as the superuser: one of the database as it is, and one holding a table
    // whose owner will not exist any more when it is restored.
    CPgBackupService service;
    const BackupLogin superuser{PgCluster::Get().SocketDir(), kDb, "postgres", ""};
    const std::string goodDump = appFolder_ + "/buna.dump";
    ASSERT_EQ(service.Backup(superuser, goodDump), 1) << service.LastError();
    Sql("create role fantoma; create table tabela_fantoma (x int); alter table tabela_fantoma owner to fantoma");
    const std::string ghostDump = appFolder_ + "/fantoma.dump";
    ASSERT_EQ(service.Backup(superuser, ghostDump), 1) << service.LastError();
    Sql("drop table tabela_fantoma; drop role fantoma");

    const std::string good = ReadFile(goodDump);
    std::string error;
    ASSERT_EQ(ZipBackupFile(goodDump, appFolder_ + "/intreaga.zip", error), 1);
    const std::string wholeZip = ReadFile(appFolder_ + "/intreaga.zip");

    struct Case {
        const char* name;
        std::string zipBytes;       // the archive as it is listed
        std::string dumpBytes;      // or the dump that is zipped into it
        std::vector<std::string> messages;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"archive cut short", wholeZip.substr(0, wholeZip.size() / 2), {},
         {"Nu am putut face refacerea bazei de date !"}, "qel_backup_1.zip"},
        {"dump cut short", {}, good.substr(0, good.size() / 2),
         {"Nu am putut face refacerea bazei de date !", "Nu pot face reface baza veche ! "}, "pg_restore failed"},
        {"dump failing halfway", {}, ReadFile(ghostDump),
         {"Nu am putut face refacerea bazei de date !", "Nu pot face reface baza veche ! "},
         "role \"fantoma\" does not exist"},
    };
    ChangeTheDatabase("Judet dupa actualizare");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(BackupFolder());
        fs::create_directories(BackupFolder());
        fs::remove(appFolder_ + "/sqlerror.log");
        const std::string listed = BackupFolder() + "qel_backup_1.zip";
        if (!c.zipBytes.empty()) {
            WriteFile(listed, c.zipBytes);
        } else {
            WriteFile(appFolder_ + "/qel_backup_1.bak", c.dumpBytes);
            ASSERT_EQ(ZipBackupFile(appFolder_ + "/qel_backup_1.bak", listed, error), 1);
            fs::remove(appFolder_ + "/qel_backup_1.bak");
        }
        messages_.Forget();
        {
            CRestaurareDlg dialog;
            RestoreTheListedBackup(dialog);
            EXPECT_EQ(messages_.Texts(), c.messages);
            EXPECT_FALSE(dialog.Restored());
        }
        EXPECT_NE(ErrorLog().find(c.logged), std::string::npos) << ErrorLog();
        EXPECT_TRUE(theDb.IsConnected());
        EXPECT_EQ(AddedObjects(), "w_judete_noi tabela_noua functie_noua");
        EXPECT_EQ(FirstCounty(), "Judet dupa actualizare");
        EXPECT_EQ(Sql("select to_regclass('tabela_fantoma')"), "");
        // Nothing unpacked or converted is left behind.
        EXPECT_TRUE(FilesIn(appFolder_, ".bak").empty());
        EXPECT_TRUE(FilesIn(appFolder_, ".sql").empty());
    }
    Sql("drop view w_judete_noi; drop table tabela_noua; drop function functie_noua()");
}

// The server setting may name an ODBC data source: the tools reach the host, port and
// database the data source names.
TEST_F(BackupDialogsTest, BackupAndRestoreThroughADataSourceName)
{
    const std::string original = FirstCounty();
    const TempDataSource source(appFolder_, "AgentSalvare");
    theSettings.server = "AgentSalvare";
    theSettings.database = "";
    MakeBackup();
    ASSERT_EQ(FilesIn(BackupFolder(), ".zip").size(), 1u);
    Sql("update tip_judet set denumire = 'Schimbat prin sursa' where id = (select min(id) from tip_judet)");
    {
        CRestaurareDlg dialog;
        RestoreTheListedBackup(dialog);
        EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Refacere completa !"}) << ErrorLog();
    }
    EXPECT_EQ(FirstCounty(), original);
    EXPECT_TRUE(theDb.IsConnected());
}

TEST_F(BackupDialogsTest, StartWithoutSelectionDoesNothing)
{
    WriteFile(BackupFolder() + "a.zip", "x");
    FakeService* fake = nullptr;
    CRestaurareDlg dialog(nullptr, Fake(fake));
    Click(&dialog, CRestaurareDlg::IdStart);
    EXPECT_TRUE(messages_.Texts().empty());
    EXPECT_TRUE(theDb.IsConnected());
}

}  // namespace
