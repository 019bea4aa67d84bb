/*
 * Runs the application's start through theApp.InitInstance and theApp.Run against a settings file
 * that each test writes, breaks or leaves out in the fixture's folder. A ScriptedMessages object
 * collects the texts of the messages the start shows. Tests then read what the start leaves
 * behind: theSettings, the Temp and BackUp folders, the main frame's commands and view, and the
 * files beside the settings file. Dialog tests go through WithModal, which queues its checks on a
 * zero timer so they run inside the modal dialog's own event loop. It then rejects the dialog if
 * it is still open, so the command that opened it can return.
 */
#include "AppTestSupport.h"
#include "EncipheredSettings.h"
#include "ScriptedMessages.h"
#include "SiblingFiles.h"

#include "common/text/FileBytes.h"
#include "qel/data/AgentDataAccess.h"
#include "qel/shell/app/CommandTable.h"
#include "qel/shell/app/MainFrame.h"
#include "qel/shell/app/QelView.h"
#include "qel/shell/dialogs/DlgItem.h"

#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDialog>
#include <QtGui/QAction>
#include <QtWidgets/QLineEdit>

#include <fstream>
#include <functional>
#include <regex>

namespace fs = std::filesystem;
using tarvo::test::AppFolderTest;
using tarvo::test::ScriptedMessages;

namespace {

// The settings most tests start from, each entry a section, a key and a value passed to
// WriteSettings. MainWindowBeforeLogin shows how the server, database, id and name come back in
// theSettings.
const std::vector<tarvo::test::SettingValue> kAgent = {
    {"DB", "server", "/nowhere/socket"},
    {"DB", "database_server", "qel"},
    {"PERSOANA", "procesat", "1"},
    {"PERSOANA", "id", "17"},
    {"PERSOANA", "denumire", "SC Padurea Verde SRL"},
};

// Runs `inside` on the modal dialog that `open` shows, once it is up.
void WithModal(const std::function<void()>& open, const std::function<void(QWidget*)>& inside)
{
    bool ran = false;
    // A zero-delay timer fires only once an event loop runs, and here that is the loop the modal
    // dialog starts inside open(). That is why the checks can find the dialog as the active modal
    // widget.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        // A failed ASSERT only returns from this lambda. ran then stays false, so the EXPECT after
        // open() reports the missing dialog as well.
        ASSERT_NE(dialog, nullptr);
        ran = true;
        inside(dialog);
        // Rejecting a dialog that is still open ends its loop so that open() returns. A dialog
        // that inside() already closed is left alone.
        if (dialog->isVisible())
            qobject_cast<QDialog*>(dialog)->reject();
    });
    open();
    EXPECT_TRUE(ran);
}

void Click(QWidget* dialog, int id)
{
    // Looks the control up by its dialog id. The id is streamed into the failure so that a missing
    // control, or one that is not a button, is named.
    auto* button = qobject_cast<QAbstractButton*>(FindDlgItem(dialog, id));
    ASSERT_NE(button, nullptr) << id;
    button->click();
}

class Startup : public AppFolderTest {};

TEST_F(Startup, SettingsFileProblemsEndTheStart)
{
    // Each case gives the way the file is broken, a step that makes it so, and the one message the
    // start must show for it.
    const struct {
        const char* name;
        std::function<void(Startup&)> prepare;
        const char* message;
    } cases[] = {
        {"missing", [](Startup&) {}, "Nu am putut citi fisierul de setari !"},
        {"other root",
         [](Startup& t) { t.WriteSettings({{"DB", "server", "x"}}, "CONFIG"); },
         "Nu am putut citi setarile bazei client"},
        {"not deciphered",
         [](Startup&) {
             // Writes 64 bytes that are not an enciphered settings file. The file exists, so the
             // start shows the same message as for a wrong root tag, not the missing-file one.
             std::ofstream out(CQelApp::SettingsFilePath(), std::ios::binary);
             for (int i = 0; i < 64; ++i)
                 out.put(static_cast<char>(i * 37 + 11));
         },
         "Nu am putut citi setarile bazei client"},
        {"empty",
         [](Startup&) { std::ofstream(CQelApp::SettingsFilePath(), std::ios::binary); },
         "Nu am putut citi setarile bazei client"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed before every case, so that one case's file cannot carry over into the next; the
        // missing case relies on this alone.
        fs::remove(CQelApp::SettingsFilePath());
        c.prepare(*this);
        ScriptedMessages messages;
        // Every failing start must return false, show exactly its one message and leave no main
        // window.
        EXPECT_FALSE(theApp.InitInstance());
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(theApp.GetMainWnd(), nullptr);
    }
}

// A settings file edited by hand with an apostrophe inside a quoted value: the reader's two
// reports (the text as found, then the tag as the reader left it) come as plain messages
// before the start ends.
TEST_F(Startup, SettingsFileWithABadTagShowsBothReportsThenEndsTheStart)
{
    const std::string plain = "<?xml version='1.0' encoding='windows-1250'?>\n<TARVO>\n\t<DB>\n"
                              "\t\t<server>srv</server>\n"
                              "\t\t<database_server nume='Ocolul O'Brien'>qel</database_server>\n"
                              "\t</DB>\n</TARVO>\n";
    // The plain XML is enciphered the way a settings file is and written with owner-only
    // permissions (0600). The ASSERT stops the test unless the helper returns 1.
    ASSERT_EQ(WriteFileAtomically(CQelApp::SettingsFilePath(), tarvo::test::EncipheredSettings(plain), 0600), 1);

    ScriptedMessages messages;
    EXPECT_FALSE(theApp.InitInstance());
    const std::vector<std::string> expected = {"\n\t\t<database_server nume='Ocolul O'Brien'>",
                                               "<database_server nume=''Brien'>",
                                               "Nu am putut citi setarile bazei client"};
    EXPECT_EQ(messages.Texts(), expected);
    // Every report must be a plain message, never a question.
    for (const MessageRequest& shown : messages.Shown())
        EXPECT_FALSE(shown.question) << shown.text;
    EXPECT_EQ(theApp.GetMainWnd(), nullptr);
}

TEST_F(Startup, MainWindowBeforeLogin)
{
    WriteSettings(kAgent);
    ScriptedMessages messages;
    ASSERT_TRUE(theApp.InitInstance());
    EXPECT_TRUE(messages.Texts().empty());

    // The settings are read before the window is made. The id text "17" becomes the integer 17,
    // and tempPath is the fixture's folder plus "/Temp/", trailing slash included.
    EXPECT_EQ(theSettings.server, "/nowhere/socket");
    EXPECT_EQ(theSettings.database, "qel");
    EXPECT_EQ(theSettings.agentPersonId, 17);
    EXPECT_EQ(theSettings.agentName, "SC Padurea Verde SRL");
    EXPECT_EQ(theSettings.tempPath, folder_.string() + "/Temp/");
    // The start creates both folders under the fixture's folder.
    EXPECT_TRUE(fs::is_directory(folder_ / "Temp"));
    EXPECT_TRUE(fs::is_directory(folder_ / "BackUp"));

    CMainFrame* frame = theApp.GetMainWnd();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(frame->isMaximized());
    EXPECT_EQ(frame->windowTitle(), "TARVO");
    // No login has run yet, so the command states below are checked for a frame without a
    // connection.
    EXPECT_EQ(frame->IsConnectedFlag(), 0);

    // Commands() may list commands this frame has no action for, and those are skipped. Every
    // action that exists must match IsCommandEnabled called with false, as for this unconnected
    // frame, and must carry the command's prompt as its status tip.
    for (const CommandInfo& command : Commands()) {
        QAction* action = frame->FindCommand(command.id);
        if (!action)
            continue;
        SCOPED_TRACE(command.id);
        EXPECT_EQ(action->isEnabled(), IsCommandEnabled(command.id, false));
        EXPECT_EQ(action->statusTip().toStdString(), std::string(command.prompt));
    }
    // Spot checks: logging in is enabled, two data commands are not, and ImportDbf gets no action
    // at all.
    EXPECT_TRUE(frame->FindCommand(cmd::Conectare)->isEnabled());
    EXPECT_FALSE(frame->FindCommand(cmd::PersoaneJuridice)->isEnabled());
    EXPECT_FALSE(frame->FindCommand(cmd::ImportExport)->isEnabled());
    EXPECT_EQ(frame->FindCommand(cmd::ImportDbf), nullptr);

    const CQelView* view = frame->GetActiveView();
    EXPECT_TRUE(view->HasPicture());
    EXPECT_EQ(view->StatusText(), "Baza: Nu sunteti conectat la nici un server.");
    // The status line is drawn in this red; ViewDrawsTheAgentNameOnlyWhenThereIsOne counts pixels
    // of the same colour.
    EXPECT_EQ(view->StatusColour(), QColor(0xE3, 0x0B, 0x1F));
    // The version is four numbers, each followed by a dot and a space after the first, for example
    // "Ver. 1. 0. 3. 12".
    EXPECT_TRUE(std::regex_match(view->VersionText().toStdString(),
                                 std::regex(R"(Ver\. \d+\. \d+\. \d+\. \d+)")))
        << view->VersionText().toStdString();
}

// A start removes the copies of the settings file that killed saves left, and no other file
// beside it.
TEST_F(Startup, StartRemovesKilledSavesCopiesAndKeepsTheFilesBesideTheSettings)
{
    WriteSettings(kAgent);
    const std::string path = CQelApp::SettingsFilePath();
    tarvo::test::MakeSiblings(path);
    // An abandoned copy is named as the settings path plus ".tarvo-tmp-" and a random-looking
    // suffix. MakeSiblings places the other files beside the settings that must survive the start.
    const std::string abandoned = path + ".tarvo-tmp-Ab12Cd";
    std::ofstream(abandoned) << "a killed save's copy";
    ScriptedMessages messages;
    ASSERT_TRUE(theApp.InitInstance());
    EXPECT_TRUE(messages.Texts().empty());
    EXPECT_FALSE(fs::exists(abandoned));
    tarvo::test::ExpectSiblingsKept(path);
}

// Run reads the main window's picture on another thread meanwhile; it is waited for on either way out.
TEST_F(Startup, RunShowsTheMainWindowUntilItCloses)
{
    WriteSettings(kAgent);
    ScriptedMessages messages;
    bool hadPicture = false;
    // Queued before Run, so it fires only once Run's event loop is going and the frame is already
    // shown.
    QTimer::singleShot(0, [&] {
        CMainFrame* frame = theApp.GetMainWnd();
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->isVisible());
        hadPicture = frame->GetActiveView()->HasPicture();
        // A zero exit delay lets close() finish at once, so Run's loop ends and Run returns.
        frame->SetExitDelay(std::chrono::milliseconds(0));
        frame->close();
    });
    // After a normal close Run returns 0, and by then it must have destroyed the main window.
    EXPECT_EQ(theApp.Run(), 0);
    EXPECT_TRUE(hadPicture);
    EXPECT_EQ(theApp.GetMainWnd(), nullptr);
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(Startup, RunWithoutSettingsFileEndsAfterTheMessage)
{
    ScriptedMessages messages;
    // Without a settings file Run shows the missing-file message and returns 1.
    EXPECT_EQ(theApp.Run(), 1);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Nu am putut citi fisierul de setari !"});
    EXPECT_EQ(theApp.GetMainWnd(), nullptr);
}

TEST_F(Startup, SettingsFileWithoutAgentIdGivesZero)
{
    // Only the DB section is written, so the PERSOANA keys are absent. The id then falls back to 0
    // and the name to an empty string.
    WriteSettings({{"DB", "server", "s"}});
    ScriptedMessages messages;
    ASSERT_TRUE(theApp.InitInstance());
    EXPECT_EQ(theSettings.agentPersonId, 0);
    EXPECT_EQ(theSettings.agentName, "");
}

// Pixels of exactly the colour in the rows [top, top + height) of the view's picture.
int CountColour(const QImage& image, QColor colour, int top, int height)
{
    int count = 0;
    // Rows are clamped to the image, so a band that reaches past the top or the bottom counts only
    // its part inside. For example, top -5 with height 10 looks at rows 0 to 4.
    for (int y = std::max(0, top); y < std::min(image.height(), top + height); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == colour ? 1 : 0;
    }
    return count;
}

TEST_F(Startup, ViewDrawsTheAgentNameOnlyWhenThereIsOne)
{
    const QColor red(0xE3, 0x0B, 0x1F);
    // One pass with a name and one without. Each pass makes a fresh main window and destroys it at
    // the end, so the second start begins with none.
    for (const std::string name : {"SC Padurea Verde SRL", ""}) {
        SCOPED_TRACE(name);
        WriteSettings({{"DB", "server", "s"}, {"PERSOANA", "denumire", name}});
        ScriptedMessages messages;
        ASSERT_TRUE(theApp.InitInstance());
        CQelView* view = theApp.GetMainWnd()->GetActiveView();
        const QImage image = view->grab().toImage();
        const int bottom = view->rect().bottom();
        // Bands are measured up from the view's bottom edge: rows 78 to 49 above it hold the
        // status line, and rows 140 to 111 hold the agent name. More than 50 red pixels in a band
        // counts as drawn text.
        EXPECT_GT(CountColour(image, red, bottom - 78, 30), 50);  // the status line
        EXPECT_EQ(CountColour(image, red, bottom - 140, 30) > 50, !name.empty());
        theApp.DestroyMainWnd();
    }
}

TEST_F(Startup, AboutBoxShowsTheVersion)
{
    WriteSettings(kAgent);
    ScriptedMessages messages;
    ASSERT_TRUE(theApp.InitInstance());
    std::string line;
    QString title;
    WithModal([] { theApp.GetMainWnd()->OnCommand(cmd::AppAbout); },
              [&](QWidget* dialog) {
                  title = dialog->windowTitle();
                  // Control 1045 holds the version line, in the same four-number form as the
                  // view's version text.
                  line = ControlText(FindDlgItem(dialog, 1045));
                  Click(dialog, 1);
              });
    EXPECT_EQ(title, "Despre TARVO");
    EXPECT_TRUE(std::regex_match(line, std::regex(R"(TarvoAgent Versiune: \d+\. \d+\. \d+\. \d+)")))
        << line;
}

TEST_F(Startup, CancelledLoginKeepsCommandsDisabled)
{
    WriteSettings(kAgent);
    ScriptedMessages messages;
    ASSERT_TRUE(theApp.InitInstance());
    CMainFrame* frame = theApp.GetMainWnd();
    std::string user;
    WithModal([frame] { frame->FindCommand(cmd::Conectare)->trigger(); },
              [&](QWidget* dialog) {
                  EXPECT_EQ(dialog->windowTitle(), "Conectare");
                  // The user field (1104) comes filled with "sa", and the password field (1007) is
                  // masked and empty. Clicking control 2 leaves the dialog without a login.
                  user = ControlText(FindDlgItem(dialog, 1104));
                  auto* password = qobject_cast<QLineEdit*>(FindDlgItem(dialog, 1007));
                  ASSERT_NE(password, nullptr);
                  EXPECT_EQ(password->echoMode(), QLineEdit::Password);
                  EXPECT_EQ(password->text(), "");
                  Click(dialog, 2);
              });
    EXPECT_EQ(user, "sa");
    // After the dialog is left, the frame is still unconnected, commands that need a connection
    // stay disabled, and no message is shown.
    EXPECT_EQ(frame->IsConnectedFlag(), 0);
    EXPECT_FALSE(frame->FindCommand(cmd::Gestiuni)->isEnabled());
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(Startup, EmptyUserIsRefusedAtTheField)
{
    WriteSettings(kAgent);
    ScriptedMessages messages;
    ASSERT_TRUE(theApp.InitInstance());
    bool stayedOpen = false;
    WithModal([] { theApp.GetMainWnd()->OnCommand(cmd::Conectare); },
              [&](QWidget* dialog) {
                  // Spaces alone count as an empty user. The dialog refuses the click and stays
                  // open, and WithModal then rejects it.
                  SetControlText(FindDlgItem(dialog, 1104), "   ");
                  Click(dialog, 1);
                  stayedOpen = dialog->isVisible();
              });
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, "Casutele marcate cu galben sunt obligatoriu de completat!");
    // The one message must carry an origin, and no database connection may have been made.
    EXPECT_TRUE(messages.Shown()[0].origin.has_value());
    EXPECT_FALSE(theDb.IsConnected());
}

TEST_F(Startup, ExitDeletesTemporaryPdfs)
{
    WriteSettings(kAgent);
    ScriptedMessages messages;
    ASSERT_TRUE(theApp.InitInstance());
    // Only the .pdf file in Temp is removed on exit; the other file there is kept.
    std::ofstream(folder_ / "Temp" / "raport.pdf") << "%PDF";
    std::ofstream(folder_ / "Temp" / "note.txt") << "keep";
    CMainFrame* frame = theApp.GetMainWnd();
    // With a zero exit delay the AppExit trigger completes within the call, so the checks right
    // after it see its effects.
    frame->SetExitDelay(std::chrono::milliseconds(0));
    frame->FindCommand(cmd::AppExit)->trigger();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_FALSE(fs::exists(folder_ / "Temp" / "raport.pdf"));
    EXPECT_TRUE(fs::exists(folder_ / "Temp" / "note.txt"));
}

TEST_F(Startup, ManualOpensTheHelpFileWhenPresent)
{
    WriteSettings(kAgent);
    ScriptedMessages messages;
    ASSERT_TRUE(theApp.InitInstance());
    CMainFrame* frame = theApp.GetMainWnd();
    std::vector<QUrl> opened;
    // The opener is replaced by one that records each URL and reports success, so nothing is
    // launched.
    frame->SetUrlOpener([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    // With no help/index.html under the folder, the command opens nothing and, as the last check
    // shows, shows no message either.
    frame->OnCommand(cmd::Manual);
    EXPECT_TRUE(opened.empty());
    fs::create_directories(folder_ / "help");
    std::ofstream(folder_ / "help" / "index.html") << "<html></html>";
    frame->OnCommand(cmd::Manual);
    ASSERT_EQ(opened.size(), 1u);
    // The help file is opened as a local-file URL built from its full path.
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(QString::fromStdString((folder_ / "help" / "index.html").string())));
    EXPECT_TRUE(messages.Texts().empty());
}

}  // namespace
