/*
 * Drives the program's login through the real main window against a suite-wide test database. Each
 * test writes a settings file for an agent id and a procesat flag and starts the application with
 * StartWithAgent; RunLogin then opens the login from the Conectare command and fills the modal
 * dialog from a zero-delay timer. Assertions read back the connection, the enabled commands, the
 * status text, the agent's row in tip_persoana_fj and the procesat mark saved on disk, sometimes
 * through an outside library as another program would. StartWithAgent must run before RunLogin,
 * since RunLogin uses the frame it stores.
 */
#include "AgentDatabase.h"
#include "AppTestSupport.h"
#include "OlvaneLibrary.h"
#include "PgCluster.h"
#include "ScriptedMessages.h"
#include "SettingsSaveSteps.h"

#include "qel/data/AgentDataAccess.h"
#include "qel/shell/app/CommandTable.h"
#include "qel/shell/app/MainFrame.h"
#include "qel/shell/app/QelView.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/dialogs/ResizeDialogEx.h"

#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtGui/QAction>

#include <algorithm>
#include <functional>

namespace fs = std::filesystem;
using tarvo::test::AppFolderTest;
using tarvo::test::PgCluster;
using tarvo::test::ScriptedMessages;

namespace {

constexpr char kDatabase[] = "qel_login";

class Login : public AppFolderTest {
protected:
    // Created once for the whole suite, so every Login test works in the same database and sees
    // what earlier tests left in it.
    static void SetUpTestSuite() { tarvo::test::CreateAgentDatabase(kDatabase); }

    void TearDown() override
    {
        // The connection is closed before the base teardown destroys the main window and removes
        // the application folder.
        theDb.Disconnect();
        AppFolderTest::TearDown();
    }

    // A settings file for the test database and the given agent id; procesat as given.
    void StartWithAgent(int id, int procesat, const std::string& name = "SC Padurea Verde SRL")
    {
        // The connection keys point at the cluster's socket folder with an empty user and
        // password.
        std::vector<tarvo::test::SettingValue> values = {
            {"DB", "server", PgCluster::Get().SocketDir()},
            {"DB", "database_server", kDatabase},
            {"DB", "user_server", ""},
            {"DB", "psw_server", ""},
            {"PERSOANA", "procesat", std::to_string(procesat)},
        };
        // An id of 0 leaves the key out entirely, which
        // SettingsFileWithoutAgentIdIsRefusedBeforeRegistration relies on.
        if (id != 0)
            values.push_back({"PERSOANA", "id", std::to_string(id)});
        values.push_back({"PERSOANA", "denumire", name});
        values.push_back({"PERSOANA", "id_tip_judet", "12"});
        values.push_back({"PERSOANA", "data_infiintare", "05.03.2004.00.00.00"});
        values.push_back({"PERSOANA", "nr_oa", "0"});
        WriteSettings(values);
        // InitInstance reads the settings file, so WriteSettings has to come first.
        ASSERT_TRUE(theApp.InitInstance());
        frame_ = theApp.GetMainWnd();
        // With no exit delay, closing the frame (as WrongPasswordKeepsTheDialogForAnotherTry does)
        // finishes at once.
        frame_->SetExitDelay(std::chrono::milliseconds(0));
    }

    // Opens the login from the menu; `inside` types and confirms, and may retry. Returns
    // whether the dialog was still open after `inside` (it is then cancelled).
    bool RunLogin(const std::function<void(QWidget*)>& inside)
    {
        bool open = false;
        bool ran = false;
        // The timer is queued before trigger; the modal loop that trigger starts runs it, so the
        // dialog is already the active modal widget. A failed ASSERT_NE here only leaves the
        // lambda, and ran stays false.
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            ran = true;
            inside(dialog);
            open = dialog->isVisible();
            // Button 2 cancels a dialog that `inside` left open, so trigger can return.
            if (open)
                Click(dialog, 2);
        });
        frame_->FindCommand(cmd::Conectare)->trigger();
        EXPECT_TRUE(ran);
        return open;
    }

    static void Confirm(QWidget* dialog, const std::string& user, const std::string& password)
    {
        SetControlText(FindDlgItem(dialog, 1104), user);
        SetControlText(FindDlgItem(dialog, 1007), password);
        Click(dialog, 1);
    }

    // Returns early through the ASSERT when the id does not name a button, without clicking
    // anything.
    static void Click(QWidget* dialog, int id)
    {
        auto* button = qobject_cast<QAbstractButton*>(FindDlgItem(dialog, id));
        ASSERT_NE(button, nullptr) << id;
        button->click();
    }

    // The raw psql output, trailing newline included; callers that compare text pass it through
    // Trim.
    static std::string Sql(const std::string& sql) { return PgCluster::Get().Psql(kDatabase, sql); }

    static std::string Trim(std::string text)
    {
        // Cuts trailing spaces and newlines: "1\n" has its last other character at 0, so
        // everything from 1 is erased, leaving "1". An all-blank text gives npos, which plus one
        // wraps to 0 and empties it.
        text.erase(text.find_last_not_of(" \n") + 1);
        return text;
    }

    int StoredProcesat() const
    {
        CSettingsFile file;
        // Reads the file on disk rather than theSettings, so the result is what was actually
        // saved; -5 tells a missing key apart from 0 and 1.
        EXPECT_TRUE(file.Load("TARVO", CQelApp::SettingsFilePath()));
        return file.GetInt("PERSOANA", "procesat", -5);
    }

    // A value of the settings file as an outside program reads it.
    static std::string OutsideValue(const char* section, const char* key)
    {
        const tarvo::test::OlvaneLibrary olvane(OLVANE_LIBRARY_PATH);
        EXPECT_TRUE(olvane.Loaded());
        // When the library fails to load, the failure is recorded and an empty text is returned.
        return olvane.Loaded() ? olvane.GetString(CQelApp::SettingsFilePath(), section, key) : "";
    }
    // Sets a value of the settings file as an outside program does.
    static void SetOutsideValue(const char* section, const char* key, const char* value)
    {
        const tarvo::test::OlvaneLibrary olvane(OLVANE_LIBRARY_PATH);
        ASSERT_TRUE(olvane.Loaded());
        olvane.setString(CQelApp::SettingsFilePath().c_str(), section, key, value);
    }

    static bool Contains(const std::vector<std::string>& texts, const std::string& text)
    {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    CMainFrame* frame_ = nullptr;
};

TEST_F(Login, FirstLoginRegistersTheAgentAndTheSecondDoesNot)
{
    StartWithAgent(tarvo::test::kDemoAgentId, 0, "SC Padurea Verde SRL");
    ScriptedMessages messages;
    // False means the dialog closed itself after the confirmation, that is, the login went
    // through.
    EXPECT_FALSE(RunLogin([](QWidget* d) { Confirm(d, "sa", tarvo::test::DemoPassword()); }));
    EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();

    EXPECT_TRUE(theDb.IsConnected());
    EXPECT_EQ(frame_->IsConnectedFlag(), 1);
    for (const CommandInfo& command : Commands()) {
        if (QAction* action = frame_->FindCommand(command.id)) {
            // Every installed command is enabled except Import / Export, which stays greyed.
            EXPECT_EQ(action->isEnabled(), command.id != cmd::ImportExport) << command.id;
        }
    }
    const CQelView* view = frame_->GetActiveView();
    EXPECT_EQ(view->StatusText().toStdString(),
              "Baza: Sunteti conectat la server-ul : " + PgCluster::Get().SocketDir());
    EXPECT_EQ(view->StatusColour(), QColor(0x1C, 0x36, 0x60));
    EXPECT_EQ(theSettings.user, "sa");
    EXPECT_FALSE(theSettings.serverAddress.empty());

    const std::string id = std::to_string(tarvo::test::kDemoAgentId);
    // The settings value in day.month.year form comes back from the database in year-month-day
    // form, showing that registration stored the settings' name and founding time.
    EXPECT_EQ(Trim(Sql("select denumire || '|' || to_char(data_infiintare, 'YYYY-MM-DD HH24:MI') "
                       "from tip_persoana_fj where id = " + id)),
              "SC Padurea Verde SRL|2004-03-05 00:00");
    // Registration turns the procesat 0 written by StartWithAgent into 1.
    EXPECT_EQ(StoredProcesat(), 1);

    // The second login in the same run connects again and registers nothing.
    Sql("update tip_persoana_fj set denumire = 'Schimbat' where id = " + id);
    EXPECT_FALSE(RunLogin([](QWidget* d) { Confirm(d, "sa", tarvo::test::DemoPassword()); }));
    EXPECT_TRUE(theDb.IsConnected());
    EXPECT_EQ(Trim(Sql("select denumire from tip_persoana_fj where id = " + id)), "Schimbat");
}

// The first login marks the settings file on the file as it is then: a value that an outside
// program saved while the login dialog was open stays beside the mark.
TEST_F(Login, TheFirstLoginKeepsAValueSavedWhileTheDialogWasOpen)
{
    StartWithAgent(tarvo::test::kDemoAgentId, 0);
    ScriptedMessages messages;
    EXPECT_FALSE(RunLogin([](QWidget* d) {
        // Written while the dialog is open, so the file changes between the program's start and
        // the login's mark.
        SetOutsideValue("PERSOANA", "telefon", "0740 123 456");
        Confirm(d, "sa", tarvo::test::DemoPassword());
    }));
    EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();
    EXPECT_EQ(StoredProcesat(), 1);
    EXPECT_EQ(OutsideValue("PERSOANA", "telefon"), "0740 123 456");
    EXPECT_EQ(OutsideValue("PERSOANA", "denumire"), "SC Padurea Verde SRL");
}

// An outside setter stopped as it puts its file in place, across the first login: the login
// waits out its turn and marks the file; when the setter goes on, the mark stays (the next start
// does not register the agent again) and so does the setter's value.
TEST_F(Login, ASetterThatGoesOnAfterTheFirstLoginKeepsItsMark)
{
    StartWithAgent(tarvo::test::kDemoAgentId, 0);
    const std::string path = CQelApp::SettingsFilePath();
    // The outside setter is held at its Replace step on the settings file across the login;
    // GoesOnAndEnds lets it finish afterwards.
    tarvo::test::SaverStoppedAt setter(tarvo::test::SaveStep::Replace, path, [] {
        SetOutsideValue("Conexiune", "Holder", "\xaatefan cel Mare 1.234");
    });
    ASSERT_TRUE(setter.Stopped());
    ScriptedMessages messages;
    EXPECT_FALSE(RunLogin([](QWidget* d) { Confirm(d, "sa", tarvo::test::DemoPassword()); }));
    EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();
    EXPECT_EQ(StoredProcesat(), 1);
    ASSERT_TRUE(setter.GoesOnAndEnds());

    EXPECT_EQ(StoredProcesat(), 1) << "the setter put back the file it read";
    EXPECT_EQ(OutsideValue("Conexiune", "Holder"), "\xaatefan cel Mare 1.234");
    EXPECT_EQ(OutsideValue("PERSOANA", "denumire"), "SC Padurea Verde SRL");
}

TEST_F(Login, WrongPasswordKeepsTheDialogForAnotherTry)
{
    StartWithAgent(tarvo::test::kDemoAgentId, 1);
    ScriptedMessages messages;
    bool openAfterWrong = false;
    std::vector<std::string> afterWrong;
    // Both tries run in one callback: the wrong password leaves the dialog open, the right one
    // closes it, so RunLogin returns false.
    EXPECT_FALSE(RunLogin([&](QWidget* d) {
        Confirm(d, "sa", "not-the-password");
        openAfterWrong = d->isVisible();
        afterWrong = messages.Texts();
        EXPECT_FALSE(theDb.IsConnected());
        Confirm(d, "sa", tarvo::test::DemoPassword());
    }));
    EXPECT_TRUE(openAfterWrong);
    ASSERT_EQ(afterWrong.size(), 2u);  // the data layer's report, then the login's own
    EXPECT_EQ(afterWrong[1], "Conectare la baza de date esuata !");
    EXPECT_EQ(messages.Texts().size(), 2u);
    EXPECT_TRUE(theDb.IsConnected());
    EXPECT_EQ(frame_->IsConnectedFlag(), 1);

    // The register commands open their lists.
    const struct {
        int command;
        int templateId;
    } registers[] = {{cmd::Gestiuni, 134}, {cmd::Avize, 173}, {cmd::PersoaneJuridice, 131}};
    for (const auto& r : registers) {
        int shown = 0;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<CResizeDialogEx*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            shown = dialog->TemplateId();
            dialog->reject();
        });
        frame_->FindCommand(r.command)->trigger();
        EXPECT_EQ(shown, r.templateId) << r.command;
    }

    // A login cancelled while connected keeps the commands: the flag follows the connection.
    EXPECT_TRUE(RunLogin([](QWidget*) {}));
    EXPECT_EQ(frame_->IsConnectedFlag(), 1);
    EXPECT_TRUE(frame_->FindCommand(cmd::Stocuri)->isEnabled());

    // Closing the window closes the connection.
    frame_->close();
    EXPECT_FALSE(theDb.IsConnected());
}

TEST_F(Login, ServerAddressFailureOnlyWarns)
{
    // The DO block loops over every function of that name in pg_proc and renames each by its full
    // signature, so overloads are covered too.
    const auto rename = [](const char* from, const char* to) {
        Sql(std::string("do $$ declare f regprocedure; begin for f in select oid from pg_proc "
                        "where proname = '") + from + "' loop execute format('alter function %s "
                        "rename to " + to + "', f); end loop; end $$");
    };
    StartWithAgent(tarvo::test::kDemoAgentId, 1);
    rename("getserverip", "getserverip_off");
    ScriptedMessages messages;
    const bool open = RunLogin([](QWidget* d) { Confirm(d, "sa", tarvo::test::DemoPassword()); });
    // Renamed back before any ASSERT can return, so the shared database keeps getserverip for
    // later tests.
    rename("getserverip_off", "getserverip");
    EXPECT_FALSE(open);
    ASSERT_EQ(messages.Texts().size(), 2u);
    EXPECT_EQ(messages.Texts()[1], "Nu s-a putut detecta adresa serverului de baza de date!");
    EXPECT_TRUE(theDb.IsConnected());
    // The warning is the only effect: the connection stays, and the address is left empty.
    EXPECT_EQ(theSettings.serverAddress, "");
}

TEST_F(Login, FailedRegistrationDisconnectsAndMarksNothing)
{
    // The import agent's id is refused by the registration procedure.
    StartWithAgent(tarvo::test::kImportAgentId, 0);
    ScriptedMessages messages;
    std::vector<std::string> firstTry;
    // True: after both tries the dialog is still open and RunLogin cancels it.
    EXPECT_TRUE(RunLogin([&](QWidget* d) {
        Confirm(d, "sa", tarvo::test::DemoPassword());
        firstTry = messages.Texts();
        messages.Forget();
        // The run now holds the id -1: a retry is refused before anything is stored.
        Confirm(d, "sa", tarvo::test::DemoPassword());
    }));
    // Only the last two texts of the first try are checked, so more may come before them.
    ASSERT_GE(firstTry.size(), 2u);
    EXPECT_EQ(firstTry[firstTry.size() - 2], "Nu am putut insera informatiile despre acest agent !");
    EXPECT_EQ(firstTry.back(), "Nu s-a putut initializa aplicatia agent !");
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"Firma pentru care s-a personalizat aplicatia este invalida !"});
    // After the refused registration the run holds -1 as the agent id, which is why the retry is
    // refused with the single message above.
    EXPECT_EQ(theSettings.agentPersonId, -1);
    EXPECT_FALSE(theDb.IsConnected());
    EXPECT_EQ(frame_->IsConnectedFlag(), 0);
    EXPECT_FALSE(frame_->FindCommand(cmd::Gestiuni)->isEnabled());
    EXPECT_EQ(frame_->GetActiveView()->StatusText(), "Baza: Nu sunteti conectat la nici un server.");
    EXPECT_EQ(StoredProcesat(), 0);
    // No row with an id of zero or below, so neither the refused id nor -1 was stored.
    EXPECT_EQ(Trim(Sql("select count(*) from tip_persoana_fj where id <= 0")), "0");
}

TEST_F(Login, SettingsFileWithoutAgentIdIsRefusedBeforeRegistration)
{
    StartWithAgent(0, 0);
    ScriptedMessages messages;
    // Without an id the login is refused at once and the dialog stays open until cancelled.
    EXPECT_TRUE(RunLogin([](QWidget* d) { Confirm(d, "sa", tarvo::test::DemoPassword()); }));
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"Firma pentru care s-a personalizat aplicatia este invalida !"});
    EXPECT_FALSE(theDb.IsConnected());
    EXPECT_EQ(StoredProcesat(), 0);
    EXPECT_EQ(Trim(Sql("select count(*) from tip_persoana_fj where id <= 0")), "0");
}

TEST_F(Login, UnwritableSettingsFileIsReportedAndTheLoginGoesOn)
{
    StartWithAgent(tarvo::test::kDemoAgentId, 0);
    // A folder in the file's place: no account, root included, can write the file now.
    fs::remove(CQelApp::SettingsFilePath());
    fs::create_directories(fs::path(CQelApp::SettingsFilePath()) / "blocked");
    ScriptedMessages messages;
    EXPECT_FALSE(RunLogin([](QWidget* d) { Confirm(d, "sa", tarvo::test::DemoPassword()); }));
    // Exactly one message, the failed save, and the connection is kept despite it.
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_NE(messages.Texts()[0].find("Nu am putut salva fisierul de setari"), std::string::npos)
        << messages.Texts()[0];
    EXPECT_TRUE(theDb.IsConnected());
}

}  // namespace
