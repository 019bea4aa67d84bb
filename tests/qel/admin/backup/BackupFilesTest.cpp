/*
 * Tests the backup helpers: how backup, archive and restore file names are derived, how folders
 * are listed, how a dump is zipped and extracted again, and which command-line arguments are built
 * for the PostgreSQL tools. Each file-system test gets its own TempFolder, which is deleted when
 * the test ends. FakeService stands in for a database service: MakeZippedBackup asks it to write a
 * dump at the given path and then works with whatever file it left there.
 */
#include "qel/admin/backup/BackupFiles.h"
#include "qel/admin/backup/BackupService.h"
#include "qel/admin/backup/PgBackupService.h"
#include "qel/data/AppFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <utime.h>

namespace fs = std::filesystem;

namespace {

// Makes a uniquely named folder under the system temp directory and removes it, with everything
// inside, when destroyed.
class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "backup-files-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so it needs the string's writable buffer.
        path_ = ::mkdtemp(pattern.data());
        // The trailing slash lets tests build paths as Path() + "name".
        path_ += '/';
    }
    ~TempFolder()
    {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        fs::remove_all(path_, ec);
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

void WriteFile(const std::string& path, const std::string& content)
{
    // Creates missing parent folders, so tests can write nested paths such as "Sub/A.ZIP".
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file as raw bytes; a missing file gives an empty string.
    return {std::istreambuf_iterator<char>(in), {}};
}

// Writes a fixed content, or fails after leaving a partial file (as a broken dump does).
class FakeService : public CBackupService {
public:
    bool fail = false;
    int Backup(const BackupLogin&, const std::string& path) override
    {
        // A partial file is written even on failure, so the tests can check that it is removed
        // afterwards.
        WriteFile(path, fail ? "partial" : "dump of the database");
        SetLastError(fail ? "the dump broke off" : "");
        // Returns 1 for success and 0 for failure, matching what MakeZippedBackup expects from a
        // service.
        return fail ? 0 : 1;
    }
    int Restore(const BackupLogin&, const std::string&) override { return 0; }
};

}  // namespace

TEST(BackupNames, DerivedPaths)
{
    struct Case {
        const char* input;
        const char* zip;
        const char* restore;
    };
    // ZipPathFor drops the last four characters and adds ".zip", and RestoreFileName drops the
    // last three and adds "bak". So "x.zip" becomes "x.zip" and "x.bak", and "ab" becomes ".zip"
    // and "bak", because nothing is left.
    const Case cases[] = {
        {"/a/BackUp/qel_01.02.2026.10.11.12.bak", "/a/BackUp/qel_01.02.2026.10.11.12.zip",
         "/a/BackUp/qel_01.02.2026.10.11.12.bak"},
        // A name without ".bak" still loses its last four characters before ".zip".
        {"/a/copie.dump", "/a/copie..zip", "/a/copie.dbak"},
        {"x.zip", "x.zip", "x.bak"},
        {"ab", ".zip", "bak"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZipPathFor(c.input), c.zip) << c.input;
        EXPECT_EQ(RestoreFileName(c.input), c.restore) << c.input;
    }
    // The extension check ignores letter case.
    EXPECT_TRUE(IsZipPath("/a/b.ZIP"));
    EXPECT_TRUE(IsZipPath("/a/b.zip"));
    EXPECT_FALSE(IsZipPath("/a/b.bak"));
    EXPECT_EQ(FileNamePart("/a/b/c.zip"), "c.zip");
}

TEST(BackupNames, FileNameCarriesDatabaseAndLocalTime)
{
    std::tm local{};
    local.tm_year = 2026 - 1900;
    // tm_mon counts from zero, so 2 is March and the name reads 05.03.
    local.tm_mon = 2;
    local.tm_mday = 5;
    local.tm_hour = 7;
    local.tm_min = 8;
    local.tm_sec = 9;
    // A value of -1 lets mktime work out daylight saving, so t is the same local wall-clock time
    // in any time zone.
    local.tm_isdst = -1;
    const std::time_t t = std::mktime(&local);
    EXPECT_EQ(BackupFileName("qel", t), "qel_05.03.2026.07.08.09.bak");
}

// A new backup taken in the same second as an existing one gets a name of its own.
TEST(BackupNames, NewBackupNeverReplacesAnExistingOne)
{
    TempFolder dir;
    const std::time_t t = 1700000000;
    const std::string plain = dir.Path() + BackupFileName("qel", t);
    // When nothing with that name exists yet, the plain name is used.
    EXPECT_EQ(NewBackupPath(dir.Path(), "qel", t), plain);
    // Only the zip counterpart exists here, yet it still counts as taking the name, so the next
    // path gets the "_2" suffix.
    WriteFile(ZipPathFor(plain), "zip");
    const std::string second = NewBackupPath(dir.Path(), "qel", t);
    EXPECT_EQ(second, plain.substr(0, plain.size() - 4) + "_2.bak");
    WriteFile(second, "bak");
    // With both the plain zip and "_2.bak" present, the counter moves on to "_3".
    EXPECT_EQ(NewBackupPath(dir.Path(), "qel", t), plain.substr(0, plain.size() - 4) + "_3.bak");
}

TEST(BackupFiles, ListingRecursesAndSkipsHiddenEntries)
{
    TempFolder dir;
    WriteFile(dir.Path() + "b.zip", "b");
    WriteFile(dir.Path() + "Sub/A.ZIP", "a");
    WriteFile(dir.Path() + ".hidden", "h");
    WriteFile(dir.Path() + ".ascuns/c.zip", "c");
    // Sets a fixed modification time so the listed time and date text can be checked exactly.
    utimbuf times{1700000000, 1700000000};
    ::utime((dir.Path() + "b.zip").c_str(), &times);

    std::vector<BackupFileEntry> files;
    // ".hidden" and everything inside ".ascuns" are left out, because an entry whose name starts
    // with a dot is skipped along with its contents.
    ListFilesRecursive(dir.Path(), files);
    std::vector<std::string> paths;
    for (const auto& f : files)
        paths.push_back(f.path);
    std::sort(paths.begin(), paths.end());
    // The path keeps the name's letter case: the file system tells cases apart.
    EXPECT_EQ(paths, (std::vector<std::string>{dir.Path() + "Sub/A.ZIP", dir.Path() + "b.zip"}));
    const auto b = std::find_if(files.begin(), files.end(),
                                [&](const auto& f) { return f.path == dir.Path() + "b.zip"; });
    ASSERT_NE(b, files.end());
    EXPECT_EQ(b->time, 1700000000);
    EXPECT_EQ(b->dateText, BackupTimeText(1700000000));

    files.clear();
    // A folder that does not exist gives an empty list instead of an error.
    ListFilesRecursive(dir.Path() + "missing/", files);
    EXPECT_TRUE(files.empty());
}

TEST(BackupFiles, ZippedBackupRoundTrip)
{
    TempFolder dir;
    FakeService service;
    const std::string bak = dir.Path() + "BackUp/qel_1.bak";
    std::string error;
    // After Done only the archive remains, because the plain dump is deleted once it has been
    // zipped.
    ASSERT_EQ(MakeZippedBackup(service, {}, bak, error), BackupOutcome::Done);
    EXPECT_FALSE(fs::exists(bak));
    ASSERT_TRUE(fs::exists(dir.Path() + "BackUp/qel_1.zip"));

    const std::string restored = dir.Path() + "restored.bak";
    // ExtractBackupArchive returns 1 on success and writes the dump to the path it is given.
    ASSERT_EQ(ExtractBackupArchive(dir.Path() + "BackUp/qel_1.zip", restored, error), 1);
    EXPECT_EQ(ReadFile(restored), "dump of the database");
}

TEST(BackupFiles, FailuresKeepNoPartialDumpButNeverLoseABackup)
{
    TempFolder dir;
    FakeService service;
    service.fail = true;
    const std::string bak = dir.Path() + "qel_2.bak";
    std::string error;
    EXPECT_EQ(MakeZippedBackup(service, {}, bak, error), BackupOutcome::BackupFailed);
    // The service's own last error is passed up unchanged.
    EXPECT_EQ(error, "the dump broke off");
    EXPECT_FALSE(fs::exists(bak));
    EXPECT_FALSE(fs::exists(dir.Path() + "qel_2.zip"));

    // The archive cannot be written (a folder holds its name): the dump stays.
    service.fail = false;
    error.clear();
    // A folder with the archive's name makes writing the zip fail, while the dump itself succeeds.
    fs::create_directories(dir.Path() + "qel_3.zip");
    EXPECT_EQ(MakeZippedBackup(service, {}, dir.Path() + "qel_3.bak", error), BackupOutcome::ZipFailed);
    // rfind with position 0 is a prefix check: the error starts with the archive path and ": ".
    EXPECT_EQ(error.rfind(dir.Path() + "qel_3.zip: ", 0), 0u) << error;
    EXPECT_EQ(ReadFile(dir.Path() + "qel_3.bak"), "dump of the database");
}

TEST(BackupFiles, UnreadableArchivesExtractNothing)
{
    TempFolder dir;
    WriteFile(dir.Path() + "corrupt.zip", "not a zip archive");
    for (const char* name : {"corrupt.zip", "missing.zip"}) {
        std::string error;
        EXPECT_EQ(ExtractBackupArchive(dir.Path() + name, dir.Path() + "out.bak", error), 0);
        // The log names the archive and the zip library's reason.
        EXPECT_EQ(error.rfind(dir.Path() + name + ": ", 0), 0u) << error;
        // The error must be longer than that prefix, so some reason follows it.
        EXPECT_GT(error.size(), dir.Path().size() + std::strlen(name) + 2) << error;
    }
    // Neither unreadable archive may create the output file.
    EXPECT_FALSE(fs::exists(dir.Path() + "out.bak"));
}

TEST(PgBackupService, ToolArgumentsKeepThePasswordOut)
{
    // The fields are host or socket, database, user and password. The database name starts with a
    // dash on purpose.
    const BackupLogin login{"/run/sock", "-qel", "sa", "secret"};
    const PgTarget target = CPgBackupService::TargetFor(login, std::nullopt);
    const auto dump = CPgBackupService::DumpArguments(target, "/b/x.bak");
    const auto script = CPgBackupService::ScriptArguments("/b/x.bak", "/b/x.bak.sql");
    const auto apply = CPgBackupService::ApplyArguments(target, "/b/x.bak.sql");
    for (const auto* args : {&dump, &script, &apply})
        EXPECT_EQ(std::find(args->begin(), args->end(), "secret"), args->end());
    // The database goes after "--" so a name like "-qel" is not read as an option. "-w" stops the
    // tool from asking for a password, and no "-p" appears when there is no port.
    EXPECT_EQ(dump, (std::vector<std::string>{"-Fc", "-h", "/run/sock", "-U", "sa", "-w", "-f",
                                              "/b/x.bak", "--", "-qel"}));
    EXPECT_EQ(script, (std::vector<std::string>{"-f", "/b/x.bak.sql", "--", "/b/x.bak"}));
    // One transaction that stops at the first error: the schema reset, then the script.
    ASSERT_EQ(apply.size(), 16u);
    EXPECT_EQ(std::vector<std::string>(apply.begin(), apply.begin() + 13),
              (std::vector<std::string>{"-X", "-q", "-v", "ON_ERROR_STOP=1", "-1", "-h", "/run/sock",
                                        "-U", "sa", "-w", "-d", "-qel", "-c"}));
    EXPECT_EQ(apply[14], "-f");
    EXPECT_EQ(apply[15], "/b/x.bak.sql");
}

// A server that names an ODBC data source reaches the tools as the data source's host and
// port; the login's own database and user come first.
TEST(PgBackupService, DataSourceGivesHostPortAndMissingValues)
{
    // The fields are host, port, database and user, which fill in whatever the login leaves empty.
    const OdbcDataSource source{"/run/agent", "5433", "qel_dsn", "agent"};
    struct Case {
        BackupLogin login;
        PgTarget expected;
    };
    const Case cases[] = {
        {{"AgentDsn", "qel", "sa", "x"}, {"/run/agent", "5433", "qel", "sa"}},
        {{"AgentDsn", "", "", "x"}, {"/run/agent", "5433", "qel_dsn", "agent"}},
    };
    for (const auto& c : cases) {
        const PgTarget t = CPgBackupService::TargetFor(c.login, source);
        EXPECT_EQ(t.host, c.expected.host);
        EXPECT_EQ(t.port, c.expected.port);
        EXPECT_EQ(t.database, c.expected.database);
        EXPECT_EQ(t.user, c.expected.user);
    }
    const auto dump = CPgBackupService::DumpArguments(CPgBackupService::TargetFor(cases[0].login, source), "/b/x.bak");
    // A port from the data source adds "-p 5433" after the host.
    EXPECT_EQ(dump, (std::vector<std::string>{"-Fc", "-h", "/run/agent", "-p", "5433", "-U", "sa", "-w", "-f",
                                              "/b/x.bak", "--", "qel"}));
}

TEST(PgBackupService, MissingToolIsAFailure)
{
    // Points at a folder that does not exist, so none of the tools can be found.
    CPgBackupService service("/nonexistent-bin");
    EXPECT_FALSE(service.ToolsPresent());
    // The failure shows as a return value of 0 with an error message set, not as an exception.
    EXPECT_EQ(service.Backup({"", "qel", "sa", "x"}, "/tmp/never.bak"), 0);
    EXPECT_FALSE(service.LastError().empty());
}
