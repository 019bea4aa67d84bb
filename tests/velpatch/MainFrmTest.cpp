/*
 * Drives the main form TmainFrm through its widgets against a PostgreSQL test cluster. Each test
 * recreates database qel, writes a patch folder whose scripts record their patch number in
 * velpatch_ordine, makes that folder current, and sends message boxes to a list. Run logs in with
 * the database login and presses the apply button. The tests then compare the result list's lines,
 * the captured messages, the database rows and the installation's files. A global gtest
 * environment holds the QApplication the widgets need.
 */
#include "common/base/ProgramLocale.h"
#include "velpatch/MainFrm.h"
#include "velpatch/PatchTable.h"
#include "velpatch/PatchText.h"
#include "velpatch/SplashFrm.h"
#include "velpatch/UserDialogs.h"

#include "AgentDatabase.h"
#include "PgCluster.h"
#include "TempFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using namespace velpatch_test;
using tarvo::test::PgCluster;

namespace {

// Makes the QApplication before the first test and destroys it after the last. It is registered
// below, where gtest takes ownership of it.
class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // QApplication needs argc and argv to stay valid for its whole lifetime, so both are
        // members of this environment rather than locals.
        app_ = std::make_unique<QApplication>(argc_, argv_);
        SetProgramNumericLocale();  // as the programs set up theirs
    }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    // 13 characters of the name plus its terminator.
    char name_[14] = "velpatch-test";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

// Registered during static initialization, so gtest runs its SetUp before the first test; the
// pointer itself is not used.
[[maybe_unused]] ::testing::Environment* const kQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// The 44-dash separator the form writes between sections of its log.
const std::string kLine44(44, '-');

// A patch folder whose scripts record their run in velpatch_ordine, an installation folder
// and a fresh "qel" database for each test.
class MainFrmTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const PgCluster& cluster = PgCluster::Get();
        // Drops a qel left by an earlier test, so each test starts from CreateAgentDatabase's
        // content.
        cluster.Psql("postgres", "drop database if exists qel");
        tarvo::test::CreateAgentDatabase("qel", true);
        // Three justifications, so that the three inserts of the patch list apply in turn; and
        // 157 species, so that the exotic species script applies.
        Psql("delete from tip_justificari_avize where id > 3;"
             "insert into tip_specii (denumire, nivel) select 'proba ' || g, 1"
             "  from generate_series(1, 157 - (select count(*) from tip_specii)::integer) g;"
             "create table velpatch_ordine (id integer generated always as identity, nr integer);"
             "alter table velpatch_ordine owner to tarvo_agent;");
        // generate_series(1, 157 - n) adds 157 - n rows, e.g. 150 when 7 species exist, and none
        // when n is 157 or more. Hence the check for exactly 157.
        ASSERT_EQ(Psql("select count(*) from tip_specii"), "157");
        // A precondition of the expected logs, which report the sortiment patch as not applied.
        ASSERT_NE(Psql("select count(*) from tip_sortiment"), "41");

        // Each record with a script gets one that inserts its 1-based position (the fifth inserts
        // 5), so velpatch_ordine lists the patches in the order they ran. Records without a script
        // get none.
        const std::vector<PatchRecord> table = FillPatchTable();
        for (size_t i = 0; i < table.size(); ++i) {
            const PatchRecord& record = table[i];
            if (record.goodScript.empty())
                continue;
            const std::string number = std::to_string(i + 1);
            WriteText(LocalScriptPath(patch.Path(), record.goodScript),
                "-- patch " + number + "\ninsert into velpatch_ordine (nr) values (" + number + "); -- ordinea\n");
        }
        // This script also adds a species, taking the count from 157 to 158, which a second run
        // then sees.
        WriteText(LocalScriptPath(patch.Path(), "scripts\\speciiExotice.sql"),
            "insert into tip_specii (denumire, nivel) values ('PAULOWNIA', 1);\n"
            "insert into velpatch_ordine (nr) values (1);\n");
        // A procedure body with a line comment: the script must reach the server line by line.
        WriteText(LocalScriptPath(patch.Path(), "scripts\\PV_SORTARE_INSERT.sql"),
            "create or replace function velpatch_proba() returns integer\n"
            "    language plpgsql as $$\n"
            "begin\n"
            "    -- valoarea de proba\n"
            "    return 8;\n"
            "end;\n"
            "$$;\n"
            "insert into velpatch_ordine (nr) values (8);\n");
        // The list holds one file to replace, a commented-out vechi.bin and a name that leaves the
        // folder, so the file section logs one update and one refusal.
        WriteText(patch / "patch_files.cfg", "Qel.bin   # programul\r\n# vechi.bin\r\n../scapa.bin\r\n");
        WriteText(patch / "files/Qel.bin", "new program");
        WriteText(patch / "files/vechi.bin", "not listed");
        WriteText(install / "Tarvo_Agent.cfg", "cfg");
        WriteText(install / "Qel.bin", "old program");
        WriteText(install / "vechi.bin", "old");

        ::setenv("TARVO_INSTALL_DIR", install.Path().c_str(), 1);
        // Saves the current folder, then sets it to the patch folder, against which the scripts
        // and the list are named.
        previousFolder_ = QDir::currentPath();
        QDir::setCurrent(QString::fromStdString(patch.Path()));
        // Message boxes land in `messages` instead of a dialog; the previous handler is kept for
        // TearDown.
        previousMessages_ = SetMessageBoxHandler([this](const std::string& text) { messages.push_back(text); });

        form = std::make_unique<TmainFrm>();
        form->show();
    }

    void TearDown() override
    {
        // The form goes first, while the test's handler and folder are still in place; then both
        // are restored.
        form.reset();
        SetMessageBoxHandler(std::move(previousMessages_));
        QDir::setCurrent(previousFolder_);
        ::unsetenv("TARVO_INSTALL_DIR");
    }

    // psql's output with its trailing line ends stripped, so a one-value query compares as, e.g.,
    // "157".
    static std::string Psql(const std::string& sql)
    {
        std::string out = PgCluster::Get().Psql("qel", sql);
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
            out.pop_back();
        return out;
    }

    // Finds the form's child by object name; a missing one is reported with its name.
    template <typename T>
    T* Control(const char* name)
    {
        T* control = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    // Logs in with the database's own login on the test cluster and presses "Aplica Patch".
    void Run(const std::string& password = tarvo::test::DemoPassword())
    {
        // Each field is cleared before typing because the form fills in defaults, such as user
        // "sa". The server typed is the cluster's socket folder.
        QTest::mouseClick(Control<QRadioButton>("DbAuthRadio"), Qt::LeftButton);
        QComboBox* server = Control<QComboBox>("serverNameEd");
        server->lineEdit()->clear();
        QTest::keyClicks(server->lineEdit(), QString::fromStdString(PgCluster::Get().SocketDir()));
        QLineEdit* user = Control<QLineEdit>("userNameEd");
        user->clear();
        QTest::keyClicks(user, QString::fromLatin1(tarvo::test::kDemoLogin));
        QLineEdit* pass = Control<QLineEdit>("passwordEd");
        pass->clear();
        QTest::keyClicks(pass, QString::fromStdString(password));
        QTest::mouseClick(Control<QPushButton>("applyPatchBtn"), Qt::LeftButton);
    }

    std::vector<std::string> LogLines()
    {
        std::vector<std::string> lines;
        QListWidget* list = Control<QListWidget>("resultList");
        for (int i = 0; i < list->count(); ++i)
            lines.push_back(list->item(i)->text().toStdString());
        return lines;
    }

    static std::vector<std::string> Slice(const std::vector<std::string>& lines, size_t from, size_t count)
    {
        from = std::min(from, lines.size());
        return {lines.begin() + static_cast<long>(from), lines.begin() + static_cast<long>(std::min(lines.size(), from + count))};
    }

    TempFolder patch;
    TempFolder install;
    std::vector<std::string> messages;
    std::unique_ptr<TmainFrm> form;

private:
    QString previousFolder_;
    MessageBoxHandler previousMessages_;
};

// The wording the form uses for a patch that ran; NotApplied below gives the wording for one that
// did not.
std::string Applied(const char* message)
{
    return std::string("Patch-ul a fost aplicat (g): (") + message + ")";
}

std::string NotApplied(const char* message)
{
    return std::string("Patch-ul NU a fost aplicat : (") + message + ")";
}

}  // namespace

TEST_F(MainFrmTest, FormStartsWithWindowsLoginAndSwitchesToTheDatabaseLogin)
{
    // The form opens on the Windows login: user "sa" greyed out, password masked, and the named
    // instance offered first of the two servers.
    EXPECT_EQ(form->windowTitle().toStdString(), "Update TarvoAgent v." + TmainFrm::getAppVersion());
    auto* win = Control<QRadioButton>("winAuthRadio");
    auto* db = Control<QRadioButton>("DbAuthRadio");
    auto* user = Control<QLineEdit>("userNameEd");
    auto* pass = Control<QLineEdit>("passwordEd");
    auto* server = Control<QComboBox>("serverNameEd");
    EXPECT_TRUE(win->isChecked());
    EXPECT_EQ(user->text(), "sa");
    EXPECT_FALSE(user->isEnabled());
    EXPECT_FALSE(pass->isEnabled());
    EXPECT_EQ(pass->echoMode(), QLineEdit::Password);
    ASSERT_EQ(server->count(), 2);
    const QString computer = QString::fromStdString(TmainFrm::GetComputerNetName());
    EXPECT_EQ(server->itemText(0), computer + "\\TARVO_AGENT");
    EXPECT_EQ(server->itemText(1), computer);
    EXPECT_EQ(server->currentIndex(), 0);

    // Screenshots of the form and the splash are saved only when VELPATCH_SCREENSHOT_DIR is set.
    if (const char* shots = std::getenv("VELPATCH_SCREENSHOT_DIR")) {
        form->grab().save(QString::fromLocal8Bit(shots) + "/velpatch-start.png");
        TSplashFrm splash;
        splash.show();
        splash.grab().save(QString::fromLocal8Bit(shots) + "/velpatch-splash.png");
    }

    QTest::mouseClick(db, Qt::LeftButton);
    EXPECT_FALSE(win->isChecked());
    EXPECT_TRUE(user->isEnabled());
    EXPECT_TRUE(pass->isEnabled());
    QTest::keyClicks(pass, "secret");
    // The database login carries the default user, the typed password and database qel.
    VelpatchLogin login = form->getConnectionString();
    EXPECT_EQ(login.user, "sa");
    EXPECT_EQ(login.password, "secret");
    EXPECT_EQ(login.database, "qel");
    EXPECT_EQ(login.server, (computer + "\\TARVO_AGENT").toStdString());

    QTest::mouseClick(win, Qt::LeftButton);
    EXPECT_FALSE(db->isChecked());
    EXPECT_FALSE(user->isEnabled());
    EXPECT_FALSE(pass->isEnabled());
    // Back on the Windows login, user and password are sent empty, though the user field still
    // shows "sa".
    login = form->getConnectionString();
    EXPECT_EQ(login.user, "") << "the integrated login sends no user";
    EXPECT_EQ(login.password, "");
}

TEST_F(MainFrmTest, RunAppliesPatchesInOrderThenReplacesFiles)
{
    Run();
    EXPECT_TRUE(messages.empty()) << messages.front();
    const std::vector<std::string> log = LogLines();
    // At least 23 lines: the header, a separator, 21 patch results at positions 2 to 22, and the
    // separator after them.
    ASSERT_GE(log.size(), 23u);
    EXPECT_EQ(Slice(log, 0, 7), (std::vector<std::string>{"MENTENANTA TABELE, VIEW-URI, PROCEDURI STOCATE", kLine44,
                                    Applied("Inserarea de specii exotice"),
                                    Applied("Raportul modificat:\"Situatia depozitului de busteni"),
                                    Applied("S-a golit lista de exporturi"),
                                    Applied("S-a adaugat tipul de justificare POMI DE IARNA"),
                                    Applied("S-a corectat exportul (borderou avize)")}));
    // The 21st and last patch is not applied on this database.
    EXPECT_EQ(log[22], NotApplied("Inserare sortimente : pomi craciun si biomasa"));
    EXPECT_EQ(Slice(log, 23, 100),
        (std::vector<std::string>{kLine44, "VALIDARE ID PERSOANE JURIDICE", kLine44, "ID existent: 0", "ID corect: 0",
            std::string(37, '-'), "ID-ul este deja sincronizat", std::string(37, '-'), "PATCH FISERE", kLine44,
            "Lista fisiere: patch_files.cfg", "s-a actualizat: Qel.bin",
            "Nume nepermis in lista, fisierul nu s-a actualizat: ../scapa.bin", kLine44,
            "Aplicarea patch-urilor s-a terminat"}));

    // Numbers 4, 13 and 14 are missing though all three justifications were added, so those
    // patches run without a script written in SetUp. Number 21 is the sortiment patch that was not
    // applied.
    EXPECT_EQ(Psql("select string_agg(nr::text, ',' order by id) from velpatch_ordine"),
        "1,2,3,5,6,7,8,9,10,11,12,15,16,17,18,19,20");
    EXPECT_EQ(Psql("select string_agg(denumire::text, ',' order by id) from tip_justificari_avize where id > 3"),
        "POMI DE IARNA,PUIETI FORESTIERI,ALTE JUSTIFICARI");
    EXPECT_EQ(Psql("select velpatch_proba()"), "8");
    EXPECT_EQ(ReadText(install / "Qel.bin"), "new program");
    EXPECT_EQ(ReadText(install / ("Qel.bin." + TmainFrm::getAppVersion())), "old program");
    EXPECT_EQ(ReadText(install / "vechi.bin"), "old");
    EXPECT_TRUE(Control<QPushButton>("applyPatchBtn")->isEnabled());

    if (const char* shots = std::getenv("VELPATCH_SCREENSHOT_DIR"))
        form->grab().save(QString::fromLocal8Bit(shots) + "/velpatch-run.png");

    // A second run repeats the scripts without a check query and skips those whose counts moved on.
    Psql("delete from velpatch_ordine");
    Run();
    const std::vector<std::string> again = LogLines();
    ASSERT_GE(again.size(), 23u);
    // The first run brought the species to 158, so the exotic species patch is skipped and 1 is
    // missing below.
    EXPECT_EQ(again[2], NotApplied("Inserarea de specii exotice"));
    EXPECT_EQ(again[5], NotApplied("S-a adaugat tipul de justificare POMI DE IARNA"));
    // With six justifications, the three justification patches are skipped, and the count below
    // stays at 6.
    EXPECT_EQ(again[14], NotApplied("S-a adaugat tipul de justificare PUIETI FORESTIERI"));
    EXPECT_EQ(again[15], NotApplied("S-a adaugat tipul de justificare ALTE JUSTIFICARI"));
    EXPECT_EQ(again[22], NotApplied("Inserare sortimente : pomi craciun si biomasa"));
    EXPECT_EQ(again.back(), "Aplicarea patch-urilor s-a terminat");
    EXPECT_EQ(Psql("select string_agg(nr::text, ',' order by id) from velpatch_ordine"),
        "2,3,5,6,7,8,9,10,11,12,15,16,17,18,19,20");
    EXPECT_EQ(Psql("select count(*) from tip_justificari_avize"), "6");
    // The copy from the first run is kept, not replaced by "new program".
    EXPECT_EQ(ReadText(install / ("Qel.bin." + TmainFrm::getAppVersion())), "old program");
}

TEST_F(MainFrmTest, FailingScriptStopsTheRunBeforeLaterPatchesAndFiles)
{
    // Patch 5's script records 5 and then fails.
    WriteText(LocalScriptPath(patch.Path(), "scripts\\E_AVIZE_INSOTIRE.sql"),
        "insert into velpatch_ordine (nr) values (5);\nselect 1/0;\n");
    Run();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("division by zero"), std::string::npos) << messages[0];
    const std::vector<std::string> log = LogLines();
    ASSERT_FALSE(log.empty());
    // The log names the failing patch, its script and the database's words.
    EXPECT_EQ(log.back(), "Eroare la patch-ul 5 (S-a corectat exportul (borderou avize)), script scripts\\E_AVIZE_INSOTIRE.sql: "
        + messages[0]);
    // The line before the error is patch 4's result, so patches 1 to 4 ran.
    EXPECT_EQ(log[log.size() - 2], Applied("S-a adaugat tipul de justificare POMI DE IARNA"));
    for (const std::string& line : log)
        EXPECT_EQ(line.find("VALIDARE"), std::string::npos) << line;
    // The failed script left nothing behind; the patches before it stay applied.
    EXPECT_EQ(Psql("select string_agg(nr::text, ',' order by id) from velpatch_ordine"), "1,2,3");
    // The justification added by patch 4 stays.
    EXPECT_EQ(Psql("select count(*) from tip_justificari_avize"), "4");
    // The file section is not reached.
    EXPECT_EQ(ReadText(install / "Qel.bin"), "old program");
    EXPECT_TRUE(Control<QPushButton>("applyPatchBtn")->isEnabled());
}

TEST_F(MainFrmTest, ChosenInstallationFolderAndNoSecondRunInsideARun)
{
    // The variable names an empty folder, lacking Tarvo_Agent.cfg, so the run asks for the
    // installation folder.
    TempFolder empty;
    ::setenv("TARVO_INSTALL_DIR", empty.Path().c_str(), 1);
    int asked = 0;
    const FolderChooserHandler previous = SetFolderChooserHandler(
        [&](const std::string& title, const std::string& start) -> std::optional<std::string> {
            ++asked;
            EXPECT_EQ(title, "Alegeti folder instalare TARVO AGENT\rImplicit: \"" + empty.Path() + "\"");
            EXPECT_EQ(start, empty.Path());
            // The chooser runs inside the run: the button is off and a click starts nothing.
            EXPECT_FALSE(Control<QPushButton>("applyPatchBtn")->isEnabled());
            // A click from inside the run. `asked` stays 1, and the 17 rows below show the scripts
            // ran once.
            form->applyPatchBtnClick();
            return install.Path();
        });
    Run();
    // Restores the chooser so later tests do not reach this one.
    SetFolderChooserHandler(previous);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(LogLines().back(), "Aplicarea patch-urilor s-a terminat");
    EXPECT_EQ(ReadText(install / "Qel.bin"), "new program");
    // 17: as many numbers as the first run records in RunAppliesPatchesInOrderThenReplacesFiles.
    EXPECT_EQ(Psql("select count(*) from velpatch_ordine"), "17");
    EXPECT_TRUE(Control<QPushButton>("applyPatchBtn")->isEnabled());
}

TEST_F(MainFrmTest, MissingScriptStopsBeforeAnyPatch)
{
    // Two scripts are removed. The message names borderou_avize.sql alone, and no patch runs.
    std::filesystem::remove(LocalScriptPath(patch.Path(), "scripts\\DELETE objects.sql"));
    std::filesystem::remove(LocalScriptPath(patch.Path(), "scripts\\borderou_avize.sql"));
    Run();
    EXPECT_EQ(messages,
        (std::vector<std::string>{"Nu gasesc fisierul : \" scripts\\borderou_avize.sql \". Nu mai pot continua"}));
    EXPECT_TRUE(LogLines().empty());
    EXPECT_EQ(Psql("select count(*) from velpatch_ordine"), "0");
    // The button stays off after this failure, unlike after a failed script or a refused login.
    EXPECT_FALSE(Control<QPushButton>("applyPatchBtn")->isEnabled());
}

TEST_F(MainFrmTest, RefusedLoginIsShownAndCanBeRetried)
{
    Run("wrong-password-xyz");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_FALSE(messages[0].empty());
    // The message must not repeat the typed password.
    EXPECT_EQ(messages[0].find("wrong-password-xyz"), std::string::npos);
    EXPECT_TRUE(LogLines().empty());
    // Nothing ran and the button is on again, so the login can be retried with the right password
    // below.
    EXPECT_TRUE(Control<QPushButton>("applyPatchBtn")->isEnabled());
    EXPECT_EQ(Psql("select count(*) from velpatch_ordine"), "0");

    messages.clear();
    Run();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(LogLines().back(), "Aplicarea patch-urilor s-a terminat");
}
