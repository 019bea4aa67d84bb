/*
 * Drives the main window's personalisation command end to end against a test PostgreSQL cluster.
 * SetUp reseeds three persons and prepares an output folder before every test, and TearDown
 * disconnects before the base fixture cleans up. Each test opens the dialog through a zero-delay
 * timer and types into it as a clerk would. It then reads the written settings file back through
 * the external settings library and as decrypted plain text. One test also installs the written
 * file, reaches the database through a private ODBC data source and checks that the first login
 * registers the agent; the others cover overwriting, an outside setter, the person picker, refused
 * input and the save chooser.
 */
#include "AgentDatabase.h"
#include "AppTestSupport.h"
#include "OlvaneLibrary.h"
#include "PgCluster.h"
#include "ScriptedMessages.h"
#include "SettingsSaveSteps.h"

#include "common/text/TextCodec.h"
#include "qel/data/AgentDataAccess.h"
#include "qel/shell/app/CommandTable.h"
#include "qel/shell/app/MainFrame.h"
#include "qel/shell/app/PersonalizareDlg.h"
#include "qel/shell/controls/MultiColumnCombo.h"
#include "qel/shell/controls/QtColor.h"
#include "qel/shell/controls/ReportListCtrl.h"
#include "qel/shell/dialogs/DlgItem.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;
using tarvo::test::AppFolderTest;
using tarvo::test::PgCluster;
using tarvo::test::ScriptedMessages;

namespace {

// The database an installation's data source names: the personalised file says "qel".
constexpr char kDatabase[] = "qel";

// Persons of the tests, with ids over a thousand as a grown register has them.
constexpr int kPadureId = 1201;     // legal person with every field and three activities
constexpr int kGaterId = 1202;      // legal person with a name only
constexpr int kFizicaId = 1203;     // natural person
// The names are built from escaped byte sequences, so they exercise the conversion from the file's
// windows-1250 text. The literals are split after each escape so that a following hex-digit letter
// is not read as part of the escape.
const std::string kPadureName =
    "Ocolul Silvic P\xC4\x83" "duri \xC5\x9E" "\xC4\x83" "geata Vrancea \xC5\x9F" "i Moldova SRL";
const std::string kGaterName = "SC Gaterul Bistri\xC5\xA3" "ei Prelucr\xC4\x83" "ri Lemn SRL";
const std::string kFizicaName = "B\xC4\x83" "l\xC4\x83" "nescu \xC5\xA2" "epe\xC5\x9F" " Ion";

// Runs one statement through psql on the test database and cuts trailing newlines and carriage
// returns. That way a single-value result compares equal to a bare string, for example the
// registered agent's id.
std::string Sql(const std::string& sql)
{
    std::string out = PgCluster::Get().Psql(kDatabase, sql);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

// Deletes before inserting, so each test starts from the same person rows whatever an earlier test
// changed or removed. Rows in agent_personalizat naming these persons go first, then the persons
// themselves.
void InsertPersons()
{
    Sql("delete from agent_personalizat where id_tip_persoana_fj in (1201, 1202, 1203)");
    Sql("delete from tip_persoana_fj where id in (1201, 1202, 1203)");
    // The first person has every column set, and its closing date carries a time with seconds, so
    // the checks can see that the time survives the file's date format.
    Sql("insert into tip_persoana_fj (id, denumire, cf_atribut, cf_cnp_numar, nr_registru, "
        "data_infiintare, data_desfiintare, id_tip_judet, id_tip_localitate, adresa, telefon, fax, "
        "email, id_tip_persoana, persoana_contact) values (1201, '" + kPadureName + "', 'RO', "
        "14725836, 'J39/1234/2004', '2004-03-05', '2021-12-31 23:59:58', 39, 255, "
        "'Str. Mihail Kog\xC4\x83" "lniceanu nr. 1250, Foc\xC5\x9F" "ani', '0237 123 456', "
        "'0237 654 321', 'ocol@padure.ro', 0, 'Ing. \xC5\x9E" "tefan Ardeleanu')");
    // Three activities are inserted, with only activity 4 marked principal. The other two leave
    // obiect_principal null, which the registration check later reads as 0 through coalesce.
    Sql("insert into tip_persoana_fj_oa (id_tip_persoana_fj, id_tip_obiect_activitate, "
        "obiect_principal) values (1201, 1, null), (1201, 4, 1), (1201, 7, null)");
    // The second person sets only a name and a kind, leaving every other column null. The
    // overwrite test expects those columns to be written as empty values.
    Sql("insert into tip_persoana_fj (id, denumire, id_tip_persoana) values (" + std::to_string(kGaterId) + ", '" + kGaterName
        + "', 0)");
    // The third person has id_tip_persoana 1 and a thirteen-digit cf_cnp_numar; the picker test
    // checks both values in the written file.
    Sql("insert into tip_persoana_fj (id, denumire, cf_cnp_numar, id_tip_judet, id_tip_localitate, "
        "id_tip_persoana) values (1203, '" + kFizicaName + "', 1750101390011, 33, 218, 1)");
}

// Section and key of every value of a settings file's text, in the order they stand in it.
std::vector<std::string> KeysInOrder(const std::string& plain)
{
    std::vector<std::string> keys;
    std::string section;
    std::istringstream lines(plain);
    // A section is a single-tab line holding only an opening tag. A key is a double-tab line with
    // either a full element or an empty one such as <oa_0/>, so empty values are still listed. The
    // prolog and the root element match neither pattern. For example, a DB line followed by a
    // server element yields "DB/server".
    const std::regex sectionLine(R"(^\t<(\w+)>$)");
    const std::regex keyLine(R"(^\t\t<(\w+)>.*</\w+>$|^\t\t<(\w+)/>$)");
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_match(line, m, sectionLine))
            section = m[1];
        else if (std::regex_match(line, m, keyLine))
            keys.push_back(section + "/" + (m[1].matched ? m[1].str() : m[2].str()));
    }
    return keys;
}

// An ODBC data source listed in a private user odbc.ini while it lives, as an installation
// configures the one its settings file names.
class UserDataSource {
public:
    // Writes odbc.ini with the driver, the cluster's socket directory as the server name, the port
    // and the database. It then points ODBCINI at that file for the whole process.
    UserDataSource(const fs::path& folder, const std::string& name)
        : path_(folder / "odbc.ini")
    {
        std::ofstream(path_) << "[" << name << "]\nDriver=" << PgCluster::OdbcDriver()
                             << "\nServername=" << PgCluster::Get().SocketDir()
                             << "\nPort=5432\nDatabase=" << kDatabase << "\n";
        setenv("ODBCINI", path_.c_str(), 1);
    }
    // Only the variable is removed; the odbc.ini file stays in the test folder.
    ~UserDataSource() { unsetenv("ODBCINI"); }
    // Copying is deleted because two owners would each unset ODBCINI when destroyed.
    UserDataSource(const UserDataSource&) = delete;
    UserDataSource& operator=(const UserDataSource&) = delete;

private:
    fs::path path_;
};

class Personalizare : public AppFolderTest {
protected:
    // Runs once per suite, not once per test; InsertPersons restores the person rows before each
    // test.
    static void SetUpTestSuite() { tarvo::test::CreateAgentDatabase(kDatabase); }

    void SetUp() override
    {
        AppFolderTest::SetUp();
        InsertPersons();
        // The output path sits in a subfolder that is created here while the file itself is not.
        // Checks that the file does not exist therefore see only what personalisation wrote.
        outPath_ = (folder_ / "Agent Nou" / "Tarvo_Agent.cfg").string();
        fs::create_directories(fs::path(outPath_).parent_path());
    }

    void TearDown() override
    {
        // Closes the connection opened by Login before the base fixture's teardown runs.
        theDb.Disconnect();
        AppFolderTest::TearDown();
    }

    // Starts the program on a settings file that reaches the test cluster by its socket, and
    // logs in, so that the commands are enabled.
    void StartConnected()
    {
        // Marks the demo agent as registered (procesat 1), the same state the installed file
        // reaches after its first login.
        WriteSettings({{"DB", "server", PgCluster::Get().SocketDir()},
                       {"DB", "database_server", kDatabase},
                       {"PERSOANA", "procesat", "1"},
                       {"PERSOANA", "id", std::to_string(tarvo::test::kDemoAgentId)}});
        ASSERT_TRUE(theApp.InitInstance());
        frame_ = theApp.GetMainWnd();
        frame_->SetExitDelay(std::chrono::milliseconds(0));
        Login();
        ASSERT_EQ(frame_->IsConnectedFlag(), 1);
    }

    void Login()
    {
        // Fills the login dialog: control 1104 gets the user name, and the password is typed into
        // 1007, where Return confirms.
        RunCommand(cmd::Conectare, [](QWidget* d) {
            SetControlText(FindDlgItem(d, 1104), "sa");
            QTest::keyClicks(FindDlgItem(d, 1007), QString::fromStdString(tarvo::test::DemoPassword()));
            QTest::keyClick(FindDlgItem(d, 1007), Qt::Key_Return);
        });
    }

    // Runs a command of the main window; `inside` works the dialog it opens, which is cancelled
    // afterwards when still open. Returns whether a dialog came up.
    bool RunCommand(int id, const std::function<void(QWidget*)>& inside)
    {
        bool ran = false;
        // The timer runs before RunCommand returns: inside the modal loop OnCommand starts if a
        // dialog opens, otherwise in the processEvents call. That is why `ran` and `inside` may be
        // captured by reference.
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog == nullptr)
                return;
            ran = true;
            // Keys move the focus only in the active window.
            dialog->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            inside(dialog);
            // Escape cancels a dialog the callback left open, which ends OnCommand's modal loop so
            // the call can return.
            if (dialog->isVisible())
                QTest::keyClick(dialog, Qt::Key_Escape);
        });
        frame_->OnCommand(id);
        // A command that opened nothing leaves the timer to find no dialog.
        QApplication::processEvents();
        return ran;
    }

    // Types the password, chooses the person by typing the start of its name, types the path
    // and confirms with Enter, as a clerk does.
    void Personalise(QWidget* dialog, const std::string& namePrefix, const std::string& path)
    {
        // Every step checks where the focus lands, so the test also pins the tab order: password,
        // person combo, search button, path.
        auto* password = FindDlgItem(dialog, CPersonalizareDlg::IdPassword);
        password->setFocus();
        QTest::keyClicks(password, QStringLiteral("parola-agent-2024"));
        QTest::keyClick(password, Qt::Key_Tab);
        auto* agent = FindDlgItem(dialog, CPersonalizareDlg::IdAgent);
        EXPECT_TRUE(agent->hasFocus());
        // An empty prefix tabs past the combo without choosing anyone; this is the no-person case.
        if (namePrefix.empty()) {
            QTest::keyClick(agent, Qt::Key_Tab);
        } else {
            // Enter takes the first person whose name starts so and moves on.
            QTest::keyClicks(agent, QString::fromStdString(namePrefix));
            QTest::keyClick(agent, Qt::Key_Return);
        }
        auto* cauta = FindDlgItem(dialog, CPersonalizareDlg::IdCauta);
        EXPECT_TRUE(cauta->hasFocus());
        QTest::keyClick(cauta, Qt::Key_Tab);
        auto* pathEdit = qobject_cast<QLineEdit*>(FindDlgItem(dialog, CPersonalizareDlg::IdPath));
        EXPECT_TRUE(pathEdit->hasFocus());
        // The field is cleared first, so a second call in the same dialog replaces the path
        // instead of appending to it.
        pathEdit->clear();
        QTest::keyClicks(pathEdit, QString::fromStdString(path));
        QTest::keyClick(pathEdit, Qt::Key_Return);
    }

    // Loads the settings library on each call and reads one value. The value is converted from
    // windows-1250 to UTF-8 so it compares with the UTF-8 constants. If loading fails, the
    // expectation fails and an empty string is returned.
    static std::string Written(const std::string& path, const char* section, const char* key)
    {
        const tarvo::test::OlvaneLibrary olvane(OLVANE_LIBRARY_PATH);
        EXPECT_TRUE(olvane.Loaded());
        return olvane.Loaded() ? Cp1250ToUtf8(olvane.GetString(path, section, key)) : "";
    }

    // Decrypts the whole file into its XML text. ReadDecrypted must return 1; when it does not,
    // the text stays empty.
    static std::string PlainText(const std::string& path)
    {
        CSettingsFile file;
        std::string plain;
        EXPECT_EQ(file.ReadDecrypted(path, plain), 1);
        return plain;
    }

    std::string outPath_;
    CMainFrame* frame_ = nullptr;
};

TEST_F(Personalizare, WrittenFileReadsBackThroughTheLibraryAndRegistersTheAgentAtTheFirstLogin)
{
    WriteSettings({{"DB", "server", PgCluster::Get().SocketDir()},
                   {"DB", "database_server", kDatabase},
                   {"PERSOANA", "procesat", "1"},
                   {"PERSOANA", "id", std::to_string(tarvo::test::kDemoAgentId)}});
    ASSERT_TRUE(theApp.InitInstance());
    frame_ = theApp.GetMainWnd();
    frame_->SetExitDelay(std::chrono::milliseconds(0));
    // The installed menu does not offer the command, and before a login it opens nothing.
    EXPECT_EQ(frame_->FindCommand(cmd::Personalizare), nullptr);
    EXPECT_FALSE(RunCommand(cmd::Personalizare, [](QWidget*) {}));
    Login();
    ASSERT_EQ(frame_->IsConnectedFlag(), 1);

    ScriptedMessages messages;
    int personType = -1;
    // The connection fields show the values that will be written, not the running ones. For
    // example, the server shows the data source name instead of the socket path the program uses.
    // All three are read-only, so only the password, person and path are typed.
    EXPECT_TRUE(RunCommand(cmd::Personalizare, [&](QWidget* d) {
        auto* dialog = qobject_cast<CPersonalizareDlg*>(d);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle().toStdString(), "Schimbare parola - Client AGENT");
        for (const auto& [id, text] : {std::pair{CPersonalizareDlg::IdServer, "TARVO_AGENT"},
                                       std::pair{CPersonalizareDlg::IdDatabase, "qel"},
                                       std::pair{CPersonalizareDlg::IdUser, "sa"}}) {
            auto* edit = qobject_cast<QLineEdit*>(FindDlgItem(d, id));
            EXPECT_EQ(edit->text().toStdString(), text) << id;
            EXPECT_TRUE(edit->isReadOnly()) << id;
        }
        EXPECT_EQ(qobject_cast<QLineEdit*>(FindDlgItem(d, CPersonalizareDlg::IdPassword))->echoMode(),
                  QLineEdit::Password);
        Personalise(d, "Ocolul Silvic P", outPath_);
        EXPECT_TRUE(d->isVisible()) << "the dialog stays open after writing";
        personType = dialog->GetPersonType();
    }));
    // A single message, trailing space included, confirms the write.
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Configuratia sa efectuat "});
    EXPECT_EQ(personType, CPersonalizareDlg::kLegalPerson);

    // Every value, read back through the settings-access library.
    const struct {
        const char* section;
        const char* key;
        std::string value;
    } expected[] = {
        {"DB", "server", "TARVO_AGENT"},
        {"DB", "database_server", "qel"},
        {"DB", "user_server", "sa"},
        {"DB", "psw_server", "parola-agent-2024"},
        {"PERSOANA", "procesat", "0"},
        {"PERSOANA", "id", "1201"},
        {"PERSOANA", "denumire", kPadureName},
        {"PERSOANA", "cf_atribut", "RO"},
        {"PERSOANA", "cf_cnp_numar", "14725836"},
        {"PERSOANA", "nr_registru", "J39/1234/2004"},
        {"PERSOANA", "data_infiintare", "05.03.2004.00.00.00"},
        {"PERSOANA", "data_desfiintare", "31.12.2021.23.59.58"},
        {"PERSOANA", "id_tip_judet", "39"},
        {"PERSOANA", "id_tip_localitate", "255"},
        {"PERSOANA", "adresa", "Str. Mihail Kog\xC4\x83" "lniceanu nr. 1250, Foc\xC5\x9F" "ani"},
        {"PERSOANA", "telefon", "0237 123 456"},
        {"PERSOANA", "fax", "0237 654 321"},
        {"PERSOANA", "email", "ocol@padure.ro"},
        {"PERSOANA", "persoana_contact", "Ing. \xC5\x9E" "tefan Ardeleanu"},
        {"PERSOANA", "tip_persoana", "0"},
        {"PERSOANA", "nr_oa", "3"},
        {"PERSOANA", "oa_pp", "4"},
    };
    std::vector<std::string> order;
    for (const auto& e : expected) {
        EXPECT_EQ(Written(outPath_, e.section, e.key), e.value) << e.section << "/" << e.key;
        order.push_back(std::string(e.section) + "/" + e.key);
    }
    // The activities in the order the database gives them; the file lists them after oa_pp.
    const std::string activities = Sql(
        "select string_agg(id_tip_obiect_activitate::text, ',' order by id) from tip_persoana_fj_oa "
        "where id_tip_persoana_fj = 1201");
    // The three oa_ values joined with commas must equal the database's string_agg ordered by the
    // table's id.
    EXPECT_EQ(Written(outPath_, "PERSOANA", "oa_0") + "," + Written(outPath_, "PERSOANA", "oa_1")
                  + "," + Written(outPath_, "PERSOANA", "oa_2"),
              activities);
    for (const char* key : {"oa_0", "oa_1", "oa_2"})
        order.push_back(std::string("PERSOANA/") + key);
    const std::string plain = PlainText(outPath_);
    // rfind at position 0 tests only for a prefix. The fresh file's text must start with a prolog
    // that names no encoding, followed by the root element.
    EXPECT_EQ(plain.rfind("<?xml version='1.0'?>\n<TARVO>\n", 0), 0u) << plain;
    EXPECT_EQ(KeysInOrder(plain), order);

    // An installation: the file as the application folder's settings, the data source it names
    // configured for the user, and the first login.
    theDb.Disconnect();
    // The first instance's main window is destroyed so that InitInstance can start again on the
    // copied settings.
    theApp.DestroyMainWnd();
    // The source is named as the dialog showed the server, so the installed program's connection
    // resolves through this odbc.ini.
    const UserDataSource source(folder_, "TARVO_AGENT");
    fs::copy_file(outPath_, CQelApp::SettingsFilePath(), fs::copy_options::overwrite_existing);
    // With the person deleted, the later queries prove that the login recreated it from the file's
    // values.
    Sql("delete from tip_persoana_fj where id = 1201");
    // The global settings are reset, so the values checked next come only from the copied file.
    theSettings = AppSettings{};
    ASSERT_TRUE(theApp.InitInstance());
    frame_ = theApp.GetMainWnd();
    frame_->SetExitDelay(std::chrono::milliseconds(0));
    EXPECT_EQ(theSettings.server, "TARVO_AGENT");
    EXPECT_EQ(theSettings.agentPersonId, kPadureId);
    messages.Forget();
    Login();
    EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();
    ASSERT_EQ(frame_->IsConnectedFlag(), 1);

    // trunc gives the stored number its integer form, and the timestamps are compared with their
    // seconds, matching what the file carried.
    EXPECT_EQ(Sql("select denumire || '|' || cf_atribut || '|' || trunc(cf_cnp_numar) || '|' || "
                  "to_char(data_infiintare, 'YYYY-MM-DD HH24:MI:SS') || '|' || "
                  "to_char(data_desfiintare, 'YYYY-MM-DD HH24:MI:SS') || '|' || id_tip_judet || '|' "
                  "|| id_tip_localitate || '|' || persoana_contact from tip_persoana_fj where id = 1201"),
              kPadureName + "|RO|14725836|2004-03-05 00:00:00|2021-12-31 23:59:58|39|255|Ing. \xC5\x9E"
                  "tefan Ardeleanu");
    // coalesce turns the null principal flags into 0, so the activities come back as id:flag pairs
    // with only 4 flagged.
    EXPECT_EQ(Sql("select string_agg(id_tip_obiect_activitate || ':' || coalesce(obiect_principal, 0), "
                  "',' order by id_tip_obiect_activitate) from tip_persoana_fj_oa "
                  "where id_tip_persoana_fj = 1201"),
              "1:0,4:1,7:0");
    // The comparison requires exactly one row in agent_personalizat, naming the installed person.
    EXPECT_EQ(Sql("select id_tip_persoana_fj from agent_personalizat"), "1201");
    // The file now says registered; its prolog names the encoding it was read with.
    EXPECT_EQ(Written(CQelApp::SettingsFilePath(), "PERSOANA", "procesat"), "1");
    EXPECT_EQ(PlainText(CQelApp::SettingsFilePath())
                  .rfind("<?xml version='1.0' encoding='windows-1250'?>\n", 0),
              0u);
}

TEST_F(Personalizare, SecondWriteToOnePathKeepsOnlyTheSecondPerson)
{
    StartConnected();
    ScriptedMessages messages;
    RunCommand(cmd::Personalizare, [&](QWidget* d) {
        Personalise(d, "Ocolul Silvic P", outPath_);
        // The second call works in the same open dialog: it clears the path field and chooses
        // another person.
        Personalise(d, "SC Gaterul Bistri", outPath_);
    });
    EXPECT_EQ(messages.Texts(),
              (std::vector<std::string>{"Configuratia sa efectuat ", "Configuratia sa efectuat "}));

    EXPECT_EQ(Written(outPath_, "PERSOANA", "id"), std::to_string(kGaterId));
    EXPECT_EQ(Written(outPath_, "PERSOANA", "denumire"), kGaterName);
    // A person without activities writes a count of 0 and no activity keys; empty fields and
    // dates are written empty, not carried over from the first person.
    EXPECT_EQ(Written(outPath_, "PERSOANA", "nr_oa"), "0");
    for (const char* key : {"cf_atribut", "nr_registru", "data_infiintare", "data_desfiintare",
                            "adresa", "telefon", "email", "persoana_contact"})
        EXPECT_EQ(Written(outPath_, "PERSOANA", key), "") << key;
    // Four DB keys and eighteen PERSOANA keys, the last the principal activity's.
    const std::vector<std::string> keys = KeysInOrder(PlainText(outPath_));
    ASSERT_EQ(keys.size(), 22u);
    EXPECT_EQ(keys.back(), "PERSOANA/oa_pp");
    // oa_0 reads empty because the key is absent. The size check above, with oa_pp as the last
    // key, shows that no oa_ element is present at all, not even an empty one.
    EXPECT_EQ(Written(outPath_, "PERSOANA", "oa_0"), "");
}

// An outside setter stopped as it puts its file in place, while personalisation writes a new file
// at that path: when the setter goes on, it sets its value on personalisation's file instead of
// putting back the file it read.
TEST_F(Personalizare, ASetterThatGoesOnAfterTheWriteKeepsTheNewFile)
{
    StartConnected();
    {
        const tarvo::test::OlvaneLibrary olvane(OLVANE_LIBRARY_PATH);
        ASSERT_TRUE(olvane.Loaded());
        // Seeds the file with an earlier name, so the setter below has a previous version it could
        // put back.
        olvane.setString(outPath_.c_str(), "PERSOANA", "denumire", "Agentul de dinainte");
    }
    const std::string path = outPath_;
    // The setter's save halts at its Replace step, and the callback sets Conexiune/Holder when it
    // resumes.
    tarvo::test::SaverStoppedAt setter(tarvo::test::SaveStep::Replace, path, [&] {
        const tarvo::test::OlvaneLibrary olvane(OLVANE_LIBRARY_PATH);
        olvane.setString(path.c_str(), "Conexiune", "Holder", "Gaterul de la 1.234 m");
    });
    ASSERT_TRUE(setter.Stopped());
    ScriptedMessages messages;
    RunCommand(cmd::Personalizare, [&](QWidget* d) { Personalise(d, "SC Gaterul Bistri", outPath_); });
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Configuratia sa efectuat "});
    // The setter is let go only after personalisation has written its file. The checks then find
    // personalisation's values plus the setter's key, not the seeded name.
    ASSERT_TRUE(setter.GoesOnAndEnds());

    EXPECT_EQ(Written(outPath_, "PERSOANA", "id"), std::to_string(kGaterId));
    EXPECT_EQ(Written(outPath_, "PERSOANA", "denumire"), kGaterName);
    EXPECT_EQ(Written(outPath_, "PERSOANA", "procesat"), "0");
    EXPECT_EQ(Written(outPath_, "Conexiune", "Holder"), "Gaterul de la 1.234 m");
}

TEST_F(Personalizare, NaturalPersonChosenThroughThePickerWritesItsKind)
{
    StartConnected();
    ScriptedMessages messages;
    std::vector<int> listed;
    int personType = -1;
    RunCommand(cmd::Personalizare, [&](QWidget* d) {
        // The person picker: "Persoana Fizica", then the natural persons' register as a picker,
        // searched and the person chosen by a double click; "&Salveaza" returns the choice.
        QTimer::singleShot(0, [&] {
            // This timer runs inside the modal widget that the IdCauta click below opens. The
            // nested timer is armed before the click on 1023, so it runs in whatever modal widget
            // that click opens.
            QWidget* picker = QApplication::activeModalWidget();
            ASSERT_NE(picker, nullptr);
            QTest::mouseClick(qobject_cast<QAbstractButton*>(FindDlgItem(picker, 1013)),
                              Qt::LeftButton);
            QTimer::singleShot(0, [&] {
                QWidget* list = QApplication::activeModalWidget();
                ASSERT_NE(list, nullptr);
                QTest::mouseClick(qobject_cast<QAbstractButton*>(FindDlgItem(list, 1001)),
                                  Qt::LeftButton);
                auto* rows = qobject_cast<CReportListCtrl*>(FindDlgItem(list, 1000));
                ASSERT_NE(rows, nullptr);
                // Selects the row by person id rather than by position, so the order of the list
                // does not matter.
                ASSERT_TRUE(rows->SelectRowByData(kFizicaId));
                QTest::mouseClick(qobject_cast<QAbstractButton*>(FindDlgItem(list, 1206)),
                                  Qt::LeftButton);
            });
            QTest::mouseClick(qobject_cast<QAbstractButton*>(FindDlgItem(picker, 1023)),
                              Qt::LeftButton);
            QTest::mouseClick(qobject_cast<QAbstractButton*>(FindDlgItem(picker, 1003)),
                              Qt::LeftButton);
        });
        QTest::mouseClick(qobject_cast<QAbstractButton*>(FindDlgItem(d, CPersonalizareDlg::IdCauta)),
                          Qt::LeftButton);

        auto* agent = qobject_cast<CMultiColumnCombo*>(FindDlgItem(d, CPersonalizareDlg::IdAgent));
        // The entries are copied out here and checked after the dialog has closed.
        for (const ComboEntry& entry : agent->State().Entries())
            listed.push_back(entry.id);
        EXPECT_EQ(agent->GetSelectedId(), kFizicaId);
        personType = qobject_cast<CPersonalizareDlg*>(d)->GetPersonType();
        auto* pathEdit = qobject_cast<QLineEdit*>(FindDlgItem(d, CPersonalizareDlg::IdPath));
        QTest::keyClicks(pathEdit, QString::fromStdString(outPath_));
        QTest::keyClick(pathEdit, Qt::Key_Return);
    });
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Configuratia sa efectuat "});
    EXPECT_EQ(personType, CPersonalizareDlg::kNaturalPerson);
    // The combo now lists the natural persons only.
    EXPECT_NE(std::find(listed.begin(), listed.end(), kFizicaId), listed.end());
    EXPECT_EQ(std::find(listed.begin(), listed.end(), kPadureId), listed.end());
    // tip_persoana follows the kind chosen in the picker, and cf_cnp_numar keeps all thirteen
    // digits.
    EXPECT_EQ(Written(outPath_, "PERSOANA", "tip_persoana"), "1");
    EXPECT_EQ(Written(outPath_, "PERSOANA", "id"), "1203");
    EXPECT_EQ(Written(outPath_, "PERSOANA", "denumire"), kFizicaName);
    EXPECT_EQ(Written(outPath_, "PERSOANA", "cf_cnp_numar"), "1750101390011");
}

TEST_F(Personalizare, WhatCannotBeWrittenIsReportedAndNothingIsWritten)
{
    StartConnected();
    const std::string blocked = (folder_ / "ocupat.cfg").string();
    fs::create_directories(fs::path(blocked) / "folder");  // a folder in the file's place
    const struct {
        const char* what;
        std::string path;
        const char* person;       // start of the name typed in the combo; empty for none
        bool deleteAfterListing;  // the person is gone when "&Confirma" reads it
        std::string message;
    } cases[] = {
        {"no path", "", "Ocolul", false, "Selectati calea in care se va salva noua configuratie "},
        {"no person", outPath_, "", false,
         "Nu a-ti selectat persoana pentru care se face personalizarea "},
        {"path that cannot be written", blocked, "Ocolul", false, "Nu am putut salva configuratia !"},
        {"person deleted meanwhile", outPath_, "SC Gaterul", true,
         "Nu am putut citi datele persoanei selectate !"},
    };
    // Each case opens the dialog anew. None may create the output file or remove the blocking
    // folder.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedMessages messages;
        RunCommand(cmd::Personalizare, [&](QWidget* d) {
            // The row is deleted inside the callback, after the dialog has listed the persons. The
            // name can still be chosen in the combo, but reading the person's row fails on
            // confirm.
            if (c.deleteAfterListing)
                Sql("delete from tip_persoana_fj where id = 1202");
            Personalise(d, c.person, c.path);
            EXPECT_TRUE(d->isVisible());
            // The path is asked for: it looks required, yellow while empty, green once typed.
            EXPECT_EQ(FindDlgItem(d, CPersonalizareDlg::IdPath)->palette().color(QPalette::Base),
                      FromColorRef(c.path.empty() ? kRequiredEmptyColor : kRequiredFilledColor));
        });
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.message});
        EXPECT_FALSE(fs::exists(outPath_));
        EXPECT_TRUE(fs::is_directory(blocked));
    }
}

TEST_F(Personalizare, AlegeOffersASaveChooserForCfgFiles)
{
    StartConnected();
    ScriptedMessages messages;
    std::string chosen;
    RunCommand(cmd::Personalizare, [&](QWidget* d) {
        // The timer runs inside the file dialog that the Alege click opens. The selected name has
        // no suffix, so the expected path shows that the default suffix is added.
        QTimer::singleShot(0, [&] {
            auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(chooser, nullptr);
            EXPECT_EQ(chooser->acceptMode(), QFileDialog::AcceptSave);
            EXPECT_EQ(chooser->defaultSuffix().toStdString(), "cfg");
            EXPECT_EQ(chooser->nameFilters(), QStringList{QStringLiteral("Cfg Files (*.cfg)")});
            chooser->setDirectory(QString::fromStdString(folder_.string()));
            chooser->selectFile(QStringLiteral("Agent Vrancea"));
            static_cast<QDialog*>(chooser)->accept();
        });
        QTest::mouseClick(qobject_cast<QAbstractButton*>(FindDlgItem(d, CPersonalizareDlg::IdAlege)),
                          Qt::LeftButton);
        // Reads the path the chooser put into the field, which must carry the chosen folder and
        // the added .cfg suffix.
        chosen = ControlText(FindDlgItem(d, CPersonalizareDlg::IdPath));
    });
    EXPECT_EQ(chosen, (folder_ / "Agent Vrancea.cfg").string());
    EXPECT_TRUE(messages.Texts().empty());
}

}  // namespace
