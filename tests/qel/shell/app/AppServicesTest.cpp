/*
 * Tests the shell's services: which commands are enabled around login, the main menu's contents,
 * editors installed on registers, CQelApp's path and file helpers, stored-date parsing, the agent
 * settings file, and version strings read from an executable. File-system tests run in a fresh
 * TempFolder directory per test. Settings tests build a CSettingsFile and read it back through
 * ReadDatabaseSettings and ReadAgentPerson.
 */
#include "qel/shell/app/AgentSettings.h"
#include "qel/shell/app/CommandTable.h"
#include "qel/shell/app/DocumentEditorWiring.h"
#include "qel/shell/app/FileVersionInfo.h"
#include "qel/shell/app/QelApp.h"

#include "common/records/AppSettings.h"
#include "qel/documents/acts/PvRetinereDlg.h"
#include "common/settings/SettingsFile.h"
#include "qel/shell/registers/RegisterDescriptor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <tuple>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Before login only the four commands in free are enabled; after login every menu command except
// ImportExport is. An id outside the table stays disabled even after login.
TEST(CommandTable, OnlyTheFourFreeCommandsWorkBeforeALogin)
{
    const std::set<int> free = {cmd::Conectare, cmd::Manual, cmd::AppAbout, cmd::AppExit};
    for (const MenuEntry& entry : MainMenu()) {
        if (entry.kind != MenuEntry::Kind::Command)
            continue;
        const int id = entry.commandId;
        SCOPED_TRACE(id);
        EXPECT_EQ(IsCommandEnabled(id, false), free.count(id) == 1);
        EXPECT_EQ(IsCommandEnabled(id, true), id != cmd::ImportExport);
    }
    EXPECT_FALSE(IsCommandEnabled(12345, true));
}

// Each command entry needs its command info and may appear only once. The menu holds 6 popups and
// 21 distinct commands.
TEST(CommandTable, MenuNamesEveryKnownCommandOnce)
{
    std::set<int> seen;
    int popups = 0;
    for (const MenuEntry& entry : MainMenu()) {
        if (entry.kind == MenuEntry::Kind::Popup)
            ++popups;
        if (entry.kind == MenuEntry::Kind::Command) {
            ASSERT_NE(FindCommandInfo(entry.commandId), nullptr) << entry.commandId;
            EXPECT_TRUE(seen.insert(entry.commandId).second) << entry.commandId;
        }
    }
    EXPECT_EQ(popups, 6);
    EXPECT_EQ(seen.size(), 21u);
    EXPECT_EQ(FindCommandInfo(cmd::Conectare)->prompt, "");
    EXPECT_EQ(FindCommandInfo(cmd::DocumenteIesire)->prompt, "Bonuri de consum");
}

// InstallDocumentEditors fills the descriptors' editor pointers, so each test calls it before
// looking up, relying on no other test.
TEST(DocumentEditors, EveryStockDocumentListOpensItsEditor)
{
    InstallDocumentEditors();
    for (const int templateId : {173, 159, 163, 161, 167, 165}) {
        const RegisterDescriptor* descriptor = FindRegisterDescriptor(templateId);
        ASSERT_NE(descriptor, nullptr) << templateId;
        EXPECT_NE(descriptor->editor, nullptr) << templateId;
    }
}

// Template 151 must get the retention editor function itself, not just any editor.
TEST(DocumentEditors, RetentionListOpensTheRetentionEditor)
{
    InstallDocumentEditors();
    const RegisterDescriptor* descriptor = FindRegisterDescriptor(151);
    ASSERT_NE(descriptor, nullptr);
    EXPECT_EQ(descriptor->editor, &RunPvRetinereEditor);
}

// FolderOfModule trims surrounding whitespace and drops the last component. A path whose only
// slash is the leading one, or that has no slash, gives empty text.
TEST(AppFolder, FolderOfAProgramPath)
{
    const struct {
        const char* path;
        const char* folder;
    } cases[] = {
        {"/opt/tarvo/qel", "/opt/tarvo"},
        {"  /opt/tarvo/qel  \n", "/opt/tarvo"},
        {"/qel", ""},
        {"qel", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CQelApp::FolderOfModule(c.path), c.folder) << '"' << c.path << '"';
}

// The directory name holds the process id and test name, so runs and tests never share files.
// Leftovers from an earlier run are removed before it is recreated.
class TempFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("qel-app-" + std::to_string(::getpid()) + "-"
                                            + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    void Touch(const fs::path& path) { std::ofstream(path) << "x"; }

    fs::path dir_;
};

// Only regular files with the extension go, in any letter case. A file named just pdf has no
// extension and stays, as does a directory named folder.pdf.
TEST_F(TempFolder, DeleteFilesByExtensionKeepsOtherFiles)
{
    Touch(dir_ / "a.pdf");
    Touch(dir_ / "B.PDF");
    Touch(dir_ / "c.txt");
    Touch(dir_ / "pdf");
    fs::create_directory(dir_ / "folder.pdf");
    CQelApp::DeleteFilesByExtension(dir_.string(), "pdf");
    EXPECT_FALSE(fs::exists(dir_ / "a.pdf"));
    EXPECT_FALSE(fs::exists(dir_ / "B.PDF"));
    EXPECT_TRUE(fs::exists(dir_ / "c.txt"));
    EXPECT_TRUE(fs::exists(dir_ / "pdf"));
    EXPECT_TRUE(fs::exists(dir_ / "folder.pdf"));
}

// The current directory is switched to the one holding here.pdf. If an empty folder were read as
// the current directory, the file would be deleted. A missing folder must not let an exception
// escape.
TEST_F(TempFolder, DeleteFilesByExtensionWithAnEmptyFolderDeletesNothing)
{
    Touch(dir_ / "here.pdf");
    const fs::path previous = fs::current_path();
    fs::current_path(dir_);
    CQelApp::DeleteFilesByExtension("", "pdf");
    fs::current_path(previous);
    EXPECT_TRUE(fs::exists(dir_ / "here.pdf"));
    CQelApp::DeleteFilesByExtension((dir_ / "missing").string(), "pdf");
}

// The path must start with the app folder and end in /Temp/, six dot-separated digit groups and
// .pdf. The app path is reset before the last check, so SettingsFilePath is compared with the
// reset GetAppPath.
TEST_F(TempFolder, TempPdfPathIsInTheApplicationFolder)
{
    CQelApp::SetAppPath(dir_.string());
    const std::string path = CQelApp::MakeTempPdfPath();
    CQelApp::SetAppPath("");
    const std::regex form(R"(/Temp/\d{2}\.\d{2}\.\d{4}\.\d{2}\.\d{2}\.\d{2}\.pdf$)");
    EXPECT_EQ(path.rfind(dir_.string(), 0), 0u) << path;
    EXPECT_TRUE(std::regex_search(path, form)) << path;
    EXPECT_EQ(CQelApp::SettingsFilePath(), CQelApp::GetAppPath() + "/Tarvo_Agent.cfg");
}

// Fields sit at fixed positions in day.month.year.hour.minute.second order. Empty text gives Null,
// while an impossible day or short text gives Invalid. Values are compared only for valid results.
TEST(StoredDate, FixedPositions)
{
    const struct {
        const char* text;
        DateTime expected;
    } cases[] = {
        {"05.03.2004.00.00.00", DateTime(2004, 3, 5)},
        {"31.12.1999.23.59.58", DateTime(1999, 12, 31, 23, 59, 58)},
        {"", DateTime::Null()},
        {"31.02.2004.00.00.00", DateTime::Invalid()},
        {"x", DateTime::Invalid()},
    };
    for (const auto& c : cases) {
        const DateTime got = ParseStoredDate(c.text);
        EXPECT_EQ(got.GetStatus(), c.expected.GetStatus()) << c.text;
        if (c.expected.IsValid()) {
            EXPECT_EQ(got, c.expected) << c.text;
        }
    }
}

// Load with an empty path must succeed before each section, key and value is set.
void MakeSettings(CSettingsFile& file,
                  const std::vector<std::tuple<std::string, std::string, std::string>>& values)
{
    EXPECT_TRUE(file.Load("TARVO", ""));
    for (const auto& [section, key, value] : values)
        file.SetString(section, key, value);
}

// DB keys server, database_server, user_server and psw_server fill the connection fields. With no
// PERSOANA id the person id is 0, and tempPath is the app folder plus /Temp/.
TEST(AgentSettings, DatabaseSettingsAndMissingId)
{
    CSettingsFile file;
    MakeSettings(file, {{"DB", "server", "/run/pg"},
                        {"DB", "database_server", "qel"},
                        {"DB", "user_server", "u"},
                        {"DB", "psw_server", "p"},
                        {"PERSOANA", "denumire", "SC Lemn SRL"}});
    AppSettings settings;
    ReadDatabaseSettings(file, "/opt/app", settings);
    EXPECT_EQ(settings.server, "/run/pg");
    EXPECT_EQ(settings.database, "qel");
    EXPECT_EQ(settings.user, "u");
    EXPECT_EQ(settings.password, "p");
    EXPECT_EQ(settings.agentName, "SC Lemn SRL");
    EXPECT_EQ(settings.agentPersonId, 0);
    EXPECT_EQ(settings.tempPath, "/opt/app/Temp/");
}

// The record's id comes from the argument. Numbers take their leading digits, so 345x reads as
// 345. oa_pp gives the main activity, nr_oa says how many oa_N keys are read, and an empty date
// reads as Null.
TEST(AgentSettings, AgentPersonFromPersoana)
{
    CSettingsFile file;
    MakeSettings(file, {{"PERSOANA", "denumire", "SC Lemn SRL"},
                        {"PERSOANA", "cf_atribut", "RO"},
                        {"PERSOANA", "cf_cnp_numar", "123456"},
                        {"PERSOANA", "nr_registru", "J12/1/2004"},
                        {"PERSOANA", "data_infiintare", "05.03.2004.00.00.00"},
                        {"PERSOANA", "data_desfiintare", ""},
                        {"PERSOANA", "id_tip_judet", "12"},
                        {"PERSOANA", "id_tip_localitate", "345x"},
                        {"PERSOANA", "persoana_contact", "Ion"},
                        {"PERSOANA", "nr_oa", "3"},
                        {"PERSOANA", "oa_pp", "7"},
                        {"PERSOANA", "oa_0", "5"},
                        {"PERSOANA", "oa_1", "7"}});
    const CPersoanaJuridicaRecord record = ReadAgentPerson(file, 42);
    EXPECT_EQ(record.id, 42);
    EXPECT_EQ(record.denumire, "SC Lemn SRL");
    EXPECT_EQ(record.cf_atribut, "RO");
    EXPECT_EQ(record.cf_cnp_numar, "123456");
    EXPECT_EQ(record.nr_registru, "J12/1/2004");
    EXPECT_EQ(record.persoana_contact, "Ion");
    EXPECT_EQ(record.id_tip_judet, 12);
    EXPECT_EQ(record.id_tip_localitate, 345);
    EXPECT_EQ(record.id_activitate_principala, 7);
    // A missing oa_2 reads as 0, as its count says there are three.
    EXPECT_EQ(record.activitati, (std::vector<unsigned>{5, 7, 0}));
    EXPECT_EQ(record.data_infiintare, DateTime(2004, 3, 5));
    EXPECT_TRUE(record.data_desfiintare.IsNull());
    EXPECT_EQ(record.email, "");
}

// Writes a person with connection settings and type 1, then reads it back using the id now in the
// file. The multi-byte UTF-8 name must return byte for byte. procesat is written as 0, and the
// last argument becomes tip_persoana.
TEST(AgentSettings, WrittenPersonReadsBackAsTheRegistrationSeesIt)
{
    CPersoanaJuridicaRecord person;
    person.id = 1201;
    person.denumire = "Ocolul Silvic P\xC4\x83" "durea Verde";
    person.cf_atribut = "RO";
    person.cf_cnp_numar = "14725836";
    person.nr_registru = "J39/1234/2004";
    person.data_infiintare = DateTime(2004, 3, 5);
    person.data_desfiintare = DateTime(2021, 12, 31, 23, 59, 58);
    person.id_tip_judet = 39;
    person.id_tip_localitate = -1;  // none: stored as -1, which the saves store as NULL
    person.adresa = "Str. Unirii 1250";
    person.persoana_contact = "Ion";
    person.id_activitate_principala = 4;
    person.activitati = {1, 4, 1007};
    CSettingsFile file;
    ASSERT_TRUE(file.Load("TARVO", ""));
    WriteAgentSettings(file, {"TARVO_AGENT", "qel", "sa", "secret"}, person, 1);

    const CPersoanaJuridicaRecord read = ReadAgentPerson(file, file.GetInt("PERSOANA", "id", 0));
    EXPECT_EQ(read.id, 1201);
    EXPECT_EQ(read.denumire, person.denumire);
    EXPECT_EQ(read.cf_cnp_numar, "14725836");
    EXPECT_EQ(read.data_infiintare, person.data_infiintare);
    EXPECT_EQ(read.data_desfiintare, person.data_desfiintare);
    EXPECT_EQ(read.id_tip_judet, 39);
    EXPECT_EQ(read.id_tip_localitate, -1);
    EXPECT_EQ(read.id_activitate_principala, 4);
    EXPECT_EQ(read.activitati, person.activitati);
    EXPECT_EQ(file.GetString("PERSOANA", "data_desfiintare", ""), "31.12.2021.23.59.58");
    EXPECT_EQ(file.GetInt("PERSOANA", "procesat", -1), 0);
    EXPECT_EQ(file.GetInt("PERSOANA", "tip_persoana", -1), 1);

    AppSettings settings;
    ReadDatabaseSettings(file, "/opt/app", settings);
    EXPECT_EQ(settings.server, "TARVO_AGENT");
    EXPECT_EQ(settings.database, "qel");
    EXPECT_EQ(settings.user, "sa");
    EXPECT_EQ(settings.password, "secret");
    EXPECT_EQ(settings.agentPersonId, 1201);

    // Without dates both keys are written, empty, and read back as no date.
    person.data_infiintare = DateTime::Null();
    person.data_desfiintare = DateTime::Null();
    WriteAgentSettings(file, {}, person, 0);
    EXPECT_EQ(file.GetString("PERSOANA", "data_infiintare", "missing"), "");
    EXPECT_TRUE(ReadAgentPerson(file, 1201).data_desfiintare.IsNull());
}

// A default-constructed CFileVersionInfo describes the running program. Its product version is
// four comma-separated numbers, and every string must equal what reading /proc/self/exe gives.
TEST(FileVersionInfo, RunningProgramCarriesItsVersion)
{
    const CFileVersionInfo info;
    ASSERT_TRUE(info.IsValid());
    EXPECT_TRUE(std::regex_match(info.GetProductVersion(), std::regex(R"(\d+, \d+, \d+, \d+)")))
        << info.GetProductVersion();
    EXPECT_EQ(info.GetProductName(), "TarvoAgent");

    // The strings given without reading the file are those the program's file carries.
    const CFileVersionInfo file("/proc/self/exe");
    ASSERT_TRUE(file.IsValid());
    EXPECT_EQ(info.GetProductVersion(), file.GetProductVersion());
    EXPECT_EQ(info.GetProductName(), file.GetProductName());
    EXPECT_EQ(info.GetFileVersion(), file.GetFileVersion());
    EXPECT_EQ(info.GetFileDescription(), file.GetFileDescription());
    EXPECT_EQ(info.GetInternalName(), file.GetInternalName());
}

// A file with no block, or one that cannot be opened, is invalid, and the getters return the
// placeholder text.
TEST(FileVersionInfo, FileWithoutABlock)
{
    const CFileVersionInfo shell("/bin/sh");
    EXPECT_FALSE(shell.IsValid());
    EXPECT_EQ(shell.GetProductVersion(), "<no version info found>");
    EXPECT_EQ(CFileVersionInfo("/no/such/file").GetFileVersion(), "<no version info found>");
}

// The first marker is followed by a NUL instead of a key, so it starts no block, and the entry
// after the second marker is read. An entry missing its terminator byte yields no strings and
// found false.
TEST(FileVersionInfo, SkipsMarkersThatStartNoBlock)
{
    const std::string marker = std::string("\x01TARVO-VERSION") + "-BLOCK\x01";
    const std::string bytes = "junk" + marker + std::string(1, '\0') + "more" + marker
                              + "ProductVersion\x02" "2, 1, 0, 7\x01" "\x04" "tail";
    bool found = false;
    const auto strings = CFileVersionInfo::ParseBlock(bytes, &found);
    EXPECT_TRUE(found);
    EXPECT_EQ(strings.at("ProductVersion"), "2, 1, 0, 7");
    EXPECT_TRUE(CFileVersionInfo::ParseBlock(marker + "ProductVersion\x02" "1", &found).empty());
    EXPECT_FALSE(found);
}

}  // namespace
