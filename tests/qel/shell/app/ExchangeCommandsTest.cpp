// The exchange commands through the real main window: the export behind the greyed
// "Import / Export" item, the package import (32793) and the import of old acts (32797), each
// loading what it needs as the shipped program does.
#include "AgentDatabase.h"
#include "AppTestSupport.h"
#include "CentralService.h"
#include "DataServiceTestServer.h"
#include "KeyboardDriver.h"
#include "OldActTableFile.h"
#include "PackageTestSupport.h"
#include "PgCluster.h"
#include "RomanianLocale.h"
#include "ScriptedMessages.h"

#include "common/text/FileBytes.h"
#include "common/text/TextCodec.h"
#include "pachetor/PachetExporter.h"
#include "qel/admin/exchange/CheckReport.h"
#include "qel/data/AgentDataAccess.h"
#include "qel/shell/app/CommandTable.h"
#include "qel/shell/app/MainFrame.h"
#include "qel/shell/controls/MultiColumnCombo.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/registers/UtilajDlg.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using pachetor_test::CentralService;
using pachetor_test::DataServiceTestServer;
using pachetor_test::ServiceForm;
using tarvo::test::AppFolderTest;
using tarvo::test::PgCluster;
using tarvo::test::ScriptedMessages;

namespace {

constexpr char kAgentDb[] = "qel_commands";
constexpr char kCentralDb[] = "qel_commands_central";
constexpr char kConfirmExport[] = "Sigur doriti sa realizati exportul ? ";

std::string Trimmed(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

std::string Agent(const std::string& sql)
{
    return Trimmed(PgCluster::Get().Psql(kAgentDb, sql));
}

int AgentInt(const std::string& sql)
{
    return std::stoi(Agent(sql));
}

std::string Central(const std::string& sql)
{
    return Trimmed(PgCluster::Get().Psql(kCentralDb, sql));
}

int CentralInt(const std::string& sql)
{
    return std::stoi(Central(sql));
}

// The exchange library reads "server.ini" from the folder of the running program: this test
// binary's own folder.
fs::path ProgramFolder()
{
    return fs::read_symlink("/proc/self/exe").parent_path();
}

// Runs `inside` on the modal dialog that `open` brings up; a dialog still open afterwards is
// closed with Escape, as a clerk would. Returns whether a dialog came up.
bool WithDialog(const std::function<void()>& open, const std::function<void(QWidget*)>& inside)
{
    bool ran = false;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr)
            return;
        ran = true;
        inside(dialog);
        if (dialog->isVisible())
            QTest::keyClick(dialog, Qt::Key_Escape);
    });
    open();
    // The timer has fired by now when no dialog came up.
    QApplication::processEvents();
    return ran;
}

void Click(const QWidget* dialog, int id)
{
    auto* button = qobject_cast<QAbstractButton*>(FindDlgItem(dialog, id));
    ASSERT_NE(button, nullptr) << id;
    button->click();
}

// Types the path into the dialog's file edit (1028) and presses "&Confirma" (1003).
void TypePathAndConfirm(QWidget* dialog, const std::string& path)
{
    auto* edit = qobject_cast<QLineEdit*>(FindDlgItem(dialog, 1028));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QTest::keyClicks(edit, QString::fromStdString(path));
    Click(dialog, 1003);
}

std::string ProgressText(const QWidget* dialog)
{
    const auto* label = qobject_cast<const QLabel*>(FindDlgItem(dialog, 1000));
    return label ? label->text().toStdString() : "<no progress text>";
}

// The main window of the demo agent, logged on as "sa"; the check reports of an export are
// recorded instead of shown, and the exchange library is in the application folder unless a
// test takes it away.
class ExchangeCommands : public AppFolderTest {
protected:
    static void SetUpTestSuite()
    {
        tarvo::test::CreateAgentDatabase(kAgentDb);
        PgCluster::Get().CreateDatabase(kCentralDb);
        PgCluster::Get().PsqlFile(kCentralDb, std::string(PACHETOR_TEST_DIR) + "/central-schema.sql");
    }

    void SetUp() override
    {
        AppFolderTest::SetUp();
        fs::create_directories(folder_ / "files");
        fs::create_symlink(TARVO_PACHETOR_PATH, folder_ / "pachetor.so");
        SetCheckReportViewer([this](const CheckReport& report) { reports_.push_back(report.file); });
        Agent("delete from export_history");
        WriteSettings({
            {"DB", "server", PgCluster::Get().SocketDir()},
            {"DB", "database_server", kAgentDb},
            {"DB", "user_server", ""},
            {"DB", "psw_server", ""},
            {"PERSOANA", "procesat", "1"},
            {"PERSOANA", "id", std::to_string(tarvo::test::kDemoAgentId)},
            {"PERSOANA", "denumire", "Ocolul Silvic Campulung Moldovenesc - Sectia Sadova"},
        });
        ASSERT_TRUE(theApp.InitInstance());
        frame_ = theApp.GetMainWnd();
        frame_->SetExitDelay(std::chrono::milliseconds(0));
        ASSERT_TRUE(WithDialog([this] { frame_->FindCommand(cmd::Conectare)->trigger(); },
            [](QWidget* login) {
                SetControlText(FindDlgItem(login, 1104), "sa");
                SetControlText(FindDlgItem(login, 1007), tarvo::test::DemoPassword());
                Click(login, 1);
            }));
        ASSERT_EQ(frame_->IsConnectedFlag(), 1);
        messages_.Forget();
    }

    void TearDown() override
    {
        SetCheckReportViewer({});
        fs::remove(ProgramFolder() / "server.ini");
        theDb.Disconnect();
        AppFolderTest::TearDown();
    }

    [[nodiscard]] std::string FilePath(const std::string& name) const { return (folder_ / "files" / name).string(); }

    // The central test service, and "server.ini" pointing the exchange library at it.
    void StartCentralService()
    {
        service_ = std::make_unique<CentralService>(kCentralDb);
        server_ = std::make_unique<DataServiceTestServer>([this](const ServiceForm& form) { return service_->Handle(form); });
        std::ofstream(ProgramFolder() / "server.ini")
            << "[Conexiune]\napplication_server=127.0.0.1\napplication_port=" << server_->Port() << "\n";
    }

    // "Export nou" to a file through the handler of "Import / Export", answering the question
    // "&Confirma"; the progress text it ended with.
    std::string ExportThroughTheMainWindow(const std::string& path)
    {
        std::string progress;
        messages_.QueueAnswer(1);
        EXPECT_TRUE(WithDialog([this] { frame_->RunCommandHandler(cmd::ImportExport); },
            [&](QWidget* dialog) {
                EXPECT_EQ(dialog->windowTitle().toStdString(), "Export");
                TypePathAndConfirm(dialog, path);
                progress = ProgressText(dialog);
            }));
        return progress;
    }

    // Command 32793 on the package at path; the progress text it ended with.
    std::string ImportThroughTheMainWindow(const std::string& path)
    {
        std::string progress;
        EXPECT_TRUE(WithDialog([this] { frame_->OnCommand(cmd::ImportPachet); },
            [&](QWidget* dialog) {
                EXPECT_EQ(dialog->windowTitle().toStdString(), "Import");
                EXPECT_NE(FindDlgItem(dialog, 1015), nullptr) << "the package import, with its history";
                TypePathAndConfirm(dialog, path);
                progress = ProgressText(dialog);
            }));
        return progress;
    }

    CMainFrame* frame_ = nullptr;
    ScriptedMessages messages_;
    std::vector<std::string> reports_;
    std::unique_ptr<CentralService> service_;
    std::unique_ptr<DataServiceTestServer> server_;
};

TEST_F(ExchangeCommands, GreyedImportExportKeepsTheExportAsItsHandler)
{
    QAction* item = frame_->FindCommand(cmd::ImportExport);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->isEnabled());
    EXPECT_FALSE(WithDialog([this] { frame_->OnCommand(cmd::ImportExport); }, [](QWidget*) {}))
        << "the greyed item cannot be chosen";

    const std::string path = FilePath("Export Ocolul Silvic Campulung Moldovenesc 1250.trvp");
    EXPECT_EQ(ExportThroughTheMainWindow(path), "Export finalizat...");
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{kConfirmExport});
    EXPECT_EQ(reports_.size(), 5u) << "RII_A2 and RII_A3 for two dates, then RII_5";

    std::string bytes;
    ASSERT_EQ(ReadFileBytes(path, bytes), 1);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(AgentInt("select count(*) from export_history"), 1);
    EXPECT_EQ(Agent("select encode(blob, 'hex') from export_history"), QByteArray::fromStdString(bytes).toHex().toStdString());
    EXPECT_FALSE(item->isEnabled());
}

TEST_F(ExchangeCommands, PackageImportLoadsTheDemoAgentsExportIntoTheCentralDatabase)
{
    EXPECT_EQ(frame_->FindCommand(cmd::ImportPachet), nullptr) << "on no installed menu";
    // Every row of the demo agent is new to the central database.
    Agent("update exporttabele set last_id = 0");
    const std::string path = FilePath("agent.trvp");
    ASSERT_EQ(ExportThroughTheMainWindow(path), "Export finalizat...");
    messages_.Forget();
    StartCentralService();
    const int importsBefore = CentralInt("select count(*) from e_import_id");

    EXPECT_EQ(ImportThroughTheMainWindow(path), "Import Finalizat cu succes...");
    EXPECT_TRUE(messages_.Texts().empty());
    EXPECT_EQ(CentralInt("select count(*) from e_import_id"), importsBefore + 1);
    EXPECT_EQ(Central("select tip_persoana_fj_id from e_import_id order by id desc limit 1"),
        std::to_string(tarvo::test::kDemoAgentId));
    for (const char* table : {"e_avize_insotire", "e_avize_insotire_specii", "e_tip_ciocan"}) {
        const int rows = AgentInt(std::string("select count(*) from ") + table);
        EXPECT_GT(rows, 0) << table;
        EXPECT_EQ(CentralInt(std::string("select count(*) from ") + table), rows) << table;
    }
}

TEST_F(ExchangeCommands, OldActsImportReadsTheDbfTable)
{
    EXPECT_EQ(frame_->FindCommand(cmd::ImportDbf), nullptr) << "on no installed menu";
    Agent("delete from qel where import = 1");
    const std::string path = FilePath("acte vechi 2005.dbf");
    tarvo::test::WriteOldActTable(path, {{"20050314", "20041120", 2005, false},
                                         {"20060101", "20051201", 2006, true},
                                         {"20071231", "20071001", 2007, false}});
    EXPECT_TRUE(WithDialog([this] { frame_->OnCommand(cmd::ImportDbf); },
        [&](QWidget* dialog) {
            EXPECT_EQ(dialog->windowTitle().toStdString(), "Import");
            EXPECT_EQ(FindDlgItem(dialog, 1015), nullptr) << "the DBF import has no history";
            TypePathAndConfirm(dialog, path);
        }));
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Import Finalizat"});
    EXPECT_EQ(Agent("select string_agg(to_char(data, 'YYYY-MM-DD') || '/' || an_exploatare, ' ' order by id) "
                    "from qel where import = 1"),
        "2005-03-14/2005 2007-12-31/2007");
}

TEST_F(ExchangeCommands, WithoutTheExchangeLibraryExportAndImportEndSilently)
{
    fs::remove(folder_ / "pachetor.so");
    StartCentralService();
    const int importsBefore = CentralInt("select count(*) from e_import_id");

    const std::string exported = FilePath("nou.trvp");
    EXPECT_EQ(ExportThroughTheMainWindow(exported), "");
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{kConfirmExport});
    EXPECT_EQ(AgentInt("select count(*) from export_history"), 0);
    EXPECT_FALSE(fs::exists(exported));

    messages_.Forget();
    EXPECT_EQ(ImportThroughTheMainWindow(FilePath("agent.trvp")), "");
    EXPECT_TRUE(messages_.Texts().empty());
    EXPECT_TRUE(server_->Forms().empty()) << "nothing reached the data service";
    EXPECT_EQ(CentralInt("select count(*) from e_import_id"), importsBefore);
}

// A package holding a tag the XML reader cannot read: the exchange library, running inside the
// program, shows the text as found and the tag as the reader left it, each in a message box,
// and imports nothing.
TEST_F(ExchangeCommands, PackageWithABadTagShowsTheTwoBoxesAndImportsNothing)
{
    const std::string path = FilePath("stricat.trvp");
    const std::string text = "<?xml version='1.0' encoding='windows-1250'?><ROOT>\n<SUCURSALA>3</SUCURSALA>\n"
                             "<DATA>05.11.2026.14.30.59</DATA>\n<VERSIUNE>1</VERSIUNE>\n"
                             "<TABELA nume='E_TIP_CIOCAN' x='O'Brien'></TABELA>\n</ROOT>\n";
    ASSERT_EQ(CPachetExporter::WritePackage(path, tarvo::test::kDemoAgentId, Utf8ToCp1250(text)), 1);
    StartCentralService();
    const int importsBefore = CentralInt("select count(*) from e_import_id");

    std::vector<std::string> boxes;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxes.push_back(box->text().toStdString());
            EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
            box->button(QMessageBox::Ok)->click();
        }
    });
    answerer.start(10);
    EXPECT_NE(ImportThroughTheMainWindow(path), "Import Finalizat cu succes...");
    answerer.stop();

    const std::vector<std::string> expected = {"\n<TABELA nume='E_TIP_CIOCAN' x='O'Brien'>",
                                               "<TABELA nume='' x=''Brien'>"};
    EXPECT_EQ(boxes, expected);
    EXPECT_TRUE(messages_.Texts().empty());
    EXPECT_EQ(CentralInt("select count(*) from e_import_id"), importsBefore);
}


// A Romanian office's round trip of decimals: a machine's numbers typed with the decimal comma
// in its editor are saved, shown again by the editor and saved again unchanged, exported in a
// package ("%.02f", with a point) and imported through the data service ("%f", with a point).
// The whole locale of the process is Romanian here, numbers included, which is stricter than
// the program (it keeps LC_NUMERIC at C): no conversion on the way may lean on it.
TEST_F(ExchangeCommands, MachineDecimalsTypedWithACommaSurviveTheDatabaseAndAPackage)
{
    const tarvo::test::RomanianLocale ro;
    ASSERT_TRUE(ro.Active()) << tarvo::test::RomanianLocale::kMissing;
    const QString name = QStringLiteral("Linie de debitare Câmpulung Moldovenesc, hala a doua");
    const std::string numbers =
        "select vechime || '/' || productivitate || '/' || randament from %s where denumire = '" +
        name.toStdString() + "'";
    auto numbersIn = [&](const char* table) {
        std::string sql = numbers;
        return sql.replace(sql.find("%s"), 2, table);
    };

    CUtilajDlg editor;
    editor.SetAnimation(false);
    tarvo::test::ShowActive(editor);
    SetControlText(FindDlgItem(&editor, 1105), name.toStdString());
    auto* kinds = qobject_cast<CMultiColumnCombo*>(FindDlgItem(&editor, 1011));
    ASSERT_TRUE(kinds != nullptr && !kinds->State().Entries().empty());
    kinds->SelectById(kinds->State().Entries().front().id);
    emit kinds->SelEndOk();
    for (const auto& [id, typed] : {std::pair{1007, "12,5"}, std::pair{1008, "1250,75"}, std::pair{1009, "81,25"}}) {
        tarvo::test::TabInto(FindDlgItem(&editor, id));
        tarvo::test::TypeKeys(editor, typed);
    }
    tarvo::test::EnterOn(editor, 1003);
    ASSERT_FALSE(editor.isVisible()) << ::testing::PrintToString(messages_.Texts());
    EXPECT_EQ(Agent(numbersIn("tip_utilaj_date")), "12.5/1250.75/81.25");

    CUtilajDlg again;
    again.SetAnimation(false);
    again.SetId(editor.GetId());
    tarvo::test::ShowActive(again);
    for (const auto& [id, shown] : {std::pair{1007, "12.5"}, std::pair{1008, "1250.75"}, std::pair{1009, "81.25"}})
        EXPECT_EQ(qobject_cast<QLineEdit*>(FindDlgItem(&again, id))->text().toStdString(), shown) << id;
    tarvo::test::EnterOn(again, 1003);
    ASSERT_FALSE(again.isVisible()) << ::testing::PrintToString(messages_.Texts());
    EXPECT_EQ(Agent(numbersIn("tip_utilaj_date")), "12.5/1250.75/81.25");

    Agent("update exporttabele set last_id = 0");
    const std::string path = FilePath("utilaje.trvp");
    ASSERT_EQ(ExportThroughTheMainWindow(path), "Export finalizat...");
    int branch = 0;
    std::string package;
    ASSERT_TRUE(pachetor_test::ReadPackage(path, branch, package));
    for (const char* column : {"<COLOANA nume=\"vechime\" tip=\"62\" iesire=\"0\">12.50</COLOANA>",
             "<COLOANA nume=\"productivitate\" tip=\"62\" iesire=\"0\">1250.75</COLOANA>",
             "<COLOANA nume=\"randament\" tip=\"62\" iesire=\"0\">81.25</COLOANA>"})
        EXPECT_NE(package.find(column), std::string::npos) << column;

    messages_.Forget();
    StartCentralService();
    EXPECT_EQ(ImportThroughTheMainWindow(path), "Import Finalizat cu succes...");
    EXPECT_TRUE(messages_.Texts().empty()) << ::testing::PrintToString(messages_.Texts());
    EXPECT_EQ(Central(numbersIn("e_tip_utilaj_date")), "12.5/1250.75/81.25");
    bool sentWithAPoint = false;
    for (const ServiceForm& form : server_->Forms())
        if (const auto list = form.find("parametri"); list != form.end())
            sentWithAPoint = sentWithAPoint || list->second.find(">1250.750000<") != std::string::npos;
    EXPECT_TRUE(sentWithAPoint);
}

}  // namespace
