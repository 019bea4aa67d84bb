/*
 * Tests CPachetExporter against an agent database on the test PostgreSQL cluster. It checks the
 * package's header, table order, row kinds and nesting, its byte-for-byte copy in export_history,
 * and the advance of exporttabele.last_id. It also checks failures that must store nothing,
 * unwritable targets with their logged reasons, the mode that wraps an existing body, a disk that
 * fills during an export, re-entry from the progress callback, and where long text columns go. The
 * fixture creates the database once for the suite and opens a new connection per test. Later tests
 * therefore see rows that earlier exports marked as sent, and they compare history counts with a
 * count taken first.
 */
#include "PackageTestSupport.h"

#include "AgentDatabase.h"
#include "PgCluster.h"
#include "common/db/DbConnection.h"
#include "common/db/DbLibrary.h"
#include "common/db/DbRecordset.h"
#include "pachetor/PachetExporter.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/OrdinaryUser.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>
#include <optional>
#include <set>

using namespace pachetor_test;
using tarvo::test::Account;
using tarvo::test::AtFileSizeLimit;
using tarvo::test::FileNamesIn;
using tarvo::test::GiveTo;
using tarvo::test::OrdinaryAccount;
using tarvo::test::RunAs;
using tarvo::test::PgCluster;
using tarvo::test::RunWithFileSizeLimit;

namespace {

// One call of the exporter's progress callback, kept so tests can check the texts, their order and
// the positions reported.
struct ProgressCall {
    std::string text;
    int position;
    int range;
};

// Has the progress callback's signature. context must point at a std::vector<ProgressCall>, and
// every call returns 1.
int RecordProgress(const char* text, int position, int range, void* context)
{
    static_cast<std::vector<ProgressCall>*>(context)->push_back({text, position, range});
    return 1;
}

class ExportTest : public ::testing::Test {
protected:
    // Runs once per suite, so all ExportTest cases share one database and whatever each export
    // leaves in it.
    static void SetUpTestSuite() { tarvo::test::CreateAgentDatabase(kDatabase); }

    void SetUp() override
    {
        // A new connection for each test; a failed open stops that test only.
        ASSERT_EQ(connection_.Open("postgres", "", PgCluster::Get().SocketDir(), kDatabase), 1);
    }
    // Clears the default connection before connection_ is destroyed with the fixture.
    void TearDown() override { SetDefaultConnection(nullptr); }

    static std::string Sql(const std::string& sql) { return PgCluster::Get().Psql(kDatabase, sql); }
    // std::stoi throws when psql's output does not start with a number, so the query must return
    // one numeric value.
    static int Count(const std::string& sql) { return std::stoi(Sql(sql)); }
    static std::string LastHistoryBlob()
    {
        // The blob comes back hex-encoded and is rebuilt two digits at a time: "4142" gives "AB".
        const std::string hex = Sql("select encode(blob, 'hex') from export_history order by id desc limit 1");
        std::string bytes;
        for (size_t i = 0; i + 1 < hex.size(); i += 2)
            bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        return bytes;
    }

    static constexpr const char* kDatabase = "agent_export";
    CDbConnection connection_;
    TempFolder folder_;
    std::vector<ProgressCall> progress_;
};

// Looks only at direct children for the first TABELA whose nume matches; nullptr when there is
// none.
const CXmlNode* FindTable(const CXmlNode& parent, const std::string& name)
{
    for (const auto& child : parent.GetChildren())
        if (child->GetName() == "TABELA" && child->GetAttribute("nume") == name)
            return child;
    return nullptr;
}

}  // namespace

TEST_F(ExportTest, PackageHoldsHeaderTablesAndRowsAndIsStoredInTheHistory)
{
    // Persons up to id 2 were sent before: they travel by key only.
    Sql("update exporttabele set last_id = 2 where denumire = 'E_TIP_PERSOANA_FJ'");
    // A row above last_id whose name holds characters the XML must escape and non-ASCII letters,
    // checked below to come back unchanged.
    Sql("update tip_persoana_fj set denumire = 'Lemn <Ş> & Ţ' where id = 3");
    // A line added later to the first note: its key comes after every other note's lines.
    Sql("select avize_insotire_specii_insert(0, (select min(id) from avize_insotire), "
        "(select min(id) from tip_specii where nivel = 3))");
    // Taken first because the shared database already holds the history rows of earlier tests.
    const int historyBefore = Count("select count(*) from export_history");

    CPachetExporter exporter;
    exporter.SetConexiune(&connection_);
    const std::string path = folder_.File("agent.trvp");
    // One second before now, so a stamp cut to whole seconds still passes the EXPECT_GE below.
    const DateTime before = DateTime::Now().AddDays(-1.0 / 86400);
    ASSERT_EQ(exporter.Export(path, 3, RecordProgress, &progress_, 0), 1);

    int branch = 0;
    std::string text;
    ASSERT_TRUE(ReadPackage(path, branch, text));
    EXPECT_EQ(branch, 3);
    // rfind from position 0 is a prefix test: it returns 0 only when the text starts with that
    // header.
    EXPECT_EQ(text.rfind("<?xml version='1.0' encoding='utf-8'?><ROOT>\n<SUCURSALA>3</SUCURSALA>\n<DATA>", 0), 0u);
    auto document = ParsePackageText(text);
    ASSERT_TRUE(document);
    const CXmlNode& root = *document->GetRoot();
    ASSERT_GE(root.GetChildCount(), 3);
    EXPECT_EQ(root.GetChild(0)->GetName(), "SUCURSALA");
    EXPECT_EQ(root.GetChild(1)->GetName(), "DATA");
    const DateTime stamp = DateTime::Parse(std::string(root.GetChild(1)->GetText()), "%d.%m.%Y.%H.%M.%S");
    ASSERT_TRUE(stamp.IsValid()) << root.GetChild(1)->GetText();
    EXPECT_GE(stamp, before);
    EXPECT_EQ(root.GetChild(2)->GetName(), "VERSIUNE");
    EXPECT_EQ(root.GetChild(2)->GetText(), "1");

    // One table element per top-level view, in exporttabele order.
    std::vector<std::string> tables;
    // Children from index 3 on are the tables, after SUCURSALA, DATA and VERSIUNE.
    for (int i = 3; i < root.GetChildCount(); ++i)
        tables.push_back(root.GetChild(i)->GetAttribute("nume"));
    const std::vector<std::string> expected = {"E_TIP_PERSOANA_FJ", "E_TIP_GESTIUNE", "E_TIP_UTILAJ_DATE",
        "E_TIP_CIOCAN", "E_AVIZE_INSOTIRE_SERII", "E_AVIZE_INSOTIRE_JUSTIFICARI", "E_AVIZE_INSOTIRE",
        "E_DOCUMENTE_INTRARE", "E_DOCUMENTE_IESIRE", "E_STOCURI", "E_PV_SORTARE", "E_PV_TRANSFORMARE"};
    EXPECT_EQ(tables, expected);

    const CXmlNode* persons = FindTable(root, "E_TIP_PERSOANA_FJ");
    ASSERT_TRUE(persons);
    const auto personRows = RowsOf(*persons);
    EXPECT_EQ(static_cast<int>(personRows.size()), Count("select count(*) from e_tip_persoana_fj"));
    std::map<std::string, std::string> kinds;
    for (const auto& child : persons->GetChildren())
        if (child->GetName() == "RAND")
            kinds[std::string(child->GetChild(0)->GetText())] = child->GetAttribute("tip");
    // Keys 1 and 2, at or below last_id = 2, come with tip 4, while key 3 comes with tip 1; the
    // map is keyed by each row's first column.
    EXPECT_EQ(kinds["1"], "4");
    EXPECT_EQ(kinds["2"], "4");
    EXPECT_EQ(kinds["3"], "1");
    ASSERT_GE(personRows.size(), 3u);
    EXPECT_EQ(personRows[0].size(), 1u) << "a row already sent carries its key only";
    EXPECT_EQ(ValueOf(personRows[2], "denumire"), "Lemn <Ş> & Ţ");

    // Every note is followed by its own lines, the late line included.
    const CXmlNode* notes = FindTable(root, "E_AVIZE_INSOTIRE");
    ASSERT_TRUE(notes);
    int lines = 0;
    std::string noteKey;
    // A RAND sets the current note's key. Any other child is the nested lines table, and each of
    // its rows must carry that key, so a line placed under the wrong note fails.
    for (const auto& child : notes->GetChildren()) {
        if (child->GetName() == "RAND") {
            for (const auto& column : child->GetChildren())
                if (column->GetAttribute("nume") == "id_avize_insotire")
                    noteKey = column->GetText();
            continue;
        }
        ASSERT_EQ(child->GetAttribute("nume"), "E_AVIZE_INSOTIRE_SPECII");
        for (const auto& row : RowsOf(*child)) {
            EXPECT_EQ(ValueOf(row, "id_avize_insotire"), noteKey);
            ++lines;
        }
    }
    // The count also shows that no line was lost, the late one included.
    EXPECT_EQ(lines, Count("select count(*) from e_avize_insotire_specii"));

    // Stored in the history byte for byte; rows marked as sent.
    EXPECT_EQ(Count("select count(*) from export_history"), historyBefore + 1);
    // The newest history row is the one this export added.
    EXPECT_EQ(LastHistoryBlob(), ReadFile(path));
    // The notes' last_id equals the largest note id once every note is marked as sent.
    EXPECT_EQ(Count("select last_id from exporttabele where denumire = 'E_AVIZE_INSOTIRE'"),
        Count("select max(id) from avize_insotire"));

    ASSERT_FALSE(progress_.empty());
    EXPECT_EQ(progress_.back().text, "Export finalizat...");
    bool compressed = false;
    for (const auto& call : progress_)
        compressed = compressed || call.text == "Comprimare fisier...";
    EXPECT_TRUE(compressed);
    // The first call names the first table and reports position 1 out of as many as there are
    // tables.
    EXPECT_EQ(progress_.front().text, "E_TIP_PERSOANA_FJ: \t1");
    EXPECT_EQ(progress_.front().position, 1);
    EXPECT_EQ(progress_.front().range, static_cast<int>(exporter.GetTables().size()));

    // A second export in the same load continues the table-pass count.
    const int passes = exporter.GetTablePasses();
    ASSERT_EQ(exporter.Export(folder_.File("again.trvp"), 3, nullptr, nullptr, 0), 1);
    EXPECT_GT(exporter.GetTablePasses(), passes);
}

TEST_F(ExportTest, FailuresReturnZeroAndStoreNothing)
{
    const int historyBefore = Count("select count(*) from export_history");
    const std::string path = folder_.File("failed.trvp");

    CPachetExporter withoutConnection;
    // An exporter that was never given a connection returns 0.
    EXPECT_EQ(withoutConnection.Export(path, 3, nullptr, nullptr, 0), 0);

    CPachetExporter exporter;
    exporter.SetConexiune(&connection_);
    // A path in a folder that does not exist also returns 0.
    EXPECT_EQ(exporter.Export(folder_.File("no/such/folder/x.trvp"), 3, nullptr, nullptr, 0), 0);

    // When the rows cannot be marked as sent, the package is not stored either.
    Sql("alter function export_updatelastid() rename to export_updatelastid_off");
    // The function is renamed back right after the export and before any check, so later tests in
    // the shared database still find it.
    const int result = exporter.Export(path, 3, RecordProgress, &progress_, 0);
    Sql("alter function export_updatelastid_off() rename to export_updatelastid");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Count("select count(*) from export_history"), historyBefore);
    // A failed export must never report that it finished.
    for (const auto& call : progress_)
        EXPECT_NE(call.text, "Export finalizat...");
}

// A package that cannot be written stops the export before anything is read, and the export's
// log says why: a folder the user may not write or that does not exist, a read-only package
// (which is left as it was).
TEST_F(ExportTest, PackageThatCannotBeWrittenIsRefusedWithItsReason)
{
    // Permission bits do not hold back root, so the refusals are checked under an ordinary
    // account, and the test is skipped where there is none.
    const std::optional<Account> user = OrdinaryAccount();
    if (!user)
        GTEST_SKIP() << "needs an ordinary account (nobody) to run as";
    const std::string locked = folder_.File("Dosar blocat");
    std::filesystem::create_directory(locked);
    const std::string readOnly = folder_.File("Ocolul Silvic Târgu Mureș 1.234.trvp");
    WriteFile(readOnly, "pachetul de ieri");
    const std::string log = folder_.File("tarvo_import_export_sqlerror.log");
    // Handed to the account so it can write the log in folder_; the modes set next then bar only
    // what each case needs.
    ASSERT_TRUE(GiveTo(folder_.Path(), *user) && GiveTo(locked, *user) && GiveTo(readOnly, *user));
    ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    const int historyBefore = Count("select count(*) from export_history");
    const struct {
        const char* name;
        std::string path;
        std::string logged;
    } cases[] = {
        {"folder the user may not write", locked + "/pachet.trvp",
            "Pachetul nu poate fi scris in folderul " + locked + ": "},
        {"folder that does not exist", folder_.File("nu exista/pachet.trvp"),
            "Pachetul nu poate fi scris in folderul " + folder_.File("nu exista") + ": "},
        {"read-only package", readOnly, "Pachetul nu poate fi scris: " + readOnly + ": "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int result = RunAs(*user, [&] {
            CPachetExporter exporter;
            exporter.SetConexiune(&connection_);
            // The exporter and the log file are set up inside the run, under that account.
            SetErrorLogFile(log, "");
            return exporter.Export(c.path, 3, nullptr, nullptr, 0);
        });
        EXPECT_EQ(result, 0);
        const std::string entries = ReadFile(log);
        // Only the entry after the last "\n[" is checked, so a reason logged by an earlier case
        // cannot satisfy a later one. Without such a marker, last is empty and the check fails.
        const std::string last = entries.substr(std::min(entries.rfind("\n["), entries.size()));
        EXPECT_NE(last.find(c.logged), std::string::npos) << last;
    }
    // Nothing was written: the old package, the locked folder and the history are as before.
    EXPECT_EQ(ReadFile(readOnly), "pachetul de ieri");
    EXPECT_EQ(FileNamesIn(locked).size(), 0u);
    EXPECT_EQ(Count("select count(*) from export_history"), historyBefore);
}

TEST_F(ExportTest, RepackagedBodyIsStoredInTheHistoryOnly)
{
    CPachetExporter exporter;
    exporter.SetConexiune(&connection_);
    const int historyBefore = Count("select count(*) from export_history");
    // With 2 as the last argument the path names a body file to wrap; a missing file returns 0 and
    // adds no history row.
    EXPECT_EQ(exporter.Export(folder_.File("missing.xml"), 3, nullptr, nullptr, 2), 0);
    EXPECT_EQ(Count("select count(*) from export_history"), historyBefore);

    const std::string body = "<TABELA nume=\"E_TIP_CIOCAN\"><RAND tip=\"1\">"
        "<COLOANA nume=\"indicativ\" tip=\"167\" iesire=\"0\">X1</COLOANA></RAND></TABELA>";
    const std::string path = folder_.File("body.xml");
    WriteFile(path, body);
    ASSERT_EQ(exporter.Export(path, 7, RecordProgress, &progress_, 2), 1);
    // The body file is left as it was and no .tmp remains: the wrapped package goes to the history
    // only.
    EXPECT_EQ(ReadFile(path), body);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    ASSERT_EQ(Count("select count(*) from export_history"), historyBefore + 1);
    ASSERT_FALSE(progress_.empty());
    EXPECT_EQ(progress_.back().text, "Import finalizat...");

    const std::string stored = folder_.File("stored.trvp");
    // The stored blob is written to a file so ReadPackage can open it. It carries branch 7, no
    // VERSIUNE, and the body right before the closing ROOT.
    WriteFile(stored, LastHistoryBlob());
    int branch = 0;
    std::string text;
    ASSERT_TRUE(ReadPackage(stored, branch, text));
    EXPECT_EQ(branch, 7);
    EXPECT_NE(text.find("<SUCURSALA>7</SUCURSALA>\n<DATA>"), std::string::npos);
    EXPECT_EQ(text.find("VERSIUNE"), std::string::npos);
    EXPECT_NE(text.find(body + "\n</ROOT>\n"), std::string::npos);
}

// An export over an earlier package on a disk that fills up, while the inner file is written
// or once the package is being zipped ("Comprimare fisier..."): the export fails, the earlier
// package stays byte for byte, nothing else is left in the folder, and neither the history nor
// the rows' marks change.
TEST_F(ExportTest, ExportOnAFullDiskLeavesTheEarlierPackage)
{
    const std::string path = folder_.File("Ocolul Silvic Târgu Mureș 1.234.trvp");
    // An earlier package to overwrite, written with WritePackage so no rows get marked.
    ASSERT_EQ(CPachetExporter::WritePackage(path, 3, "<?xml version='1.0' encoding='utf-8'?><ROOT>\n</ROOT>\n"), 1);
    const std::string earlier = ReadFile(path);
    const std::set<std::string> names = FileNamesIn(folder_.Path());
    const int historyBefore = Count("select count(*) from export_history");
    // All last_id values in one string, so a change to any mark shows.
    const std::string marksBefore = Sql("select string_agg(last_id::text, ',' order by id) from exporttabele");

    struct Case {
        const char* name;
        rlim_t limit;
        bool fullAtZip;
    };
    // The first case limits files to 1024 bytes from the start. The second starts unlimited and
    // has the progress callback drop the limit to 0 once zipping begins.
    const Case cases[] = {
        {"disk full at the inner file", 1024, false},
        {"disk full at the zip", RLIM_INFINITY, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A non-const copy, since the callback receives it through void*.
        bool fullAtZip = c.fullAtZip;
        // The export runs in a child process that exits with the lambda's result, so the lowered
        // limit stays out of this process.
        const auto end = RunWithFileSizeLimit(c.limit, AtFileSizeLimit::FailWrite, [&] {
            // A connection of the child's own: the parent's stays the parent's.
            CDbConnection connection;
            if (!connection.Open("postgres", "", PgCluster::Get().SocketDir(), kDatabase))
                return 2;
            CPachetExporter exporter;
            exporter.SetConexiune(&connection);
            // Captureless, so it converts to the exporter's function-pointer callback. Soft and
            // hard limits of 0 keep any file from growing from then on.
            auto fillDisk = [](const char* text, int, int, void* context) {
                const rlimit full{0, 0};
                if (*static_cast<bool*>(context) && std::string(text) == "Comprimare fisier...")
                    static_cast<void>(::setrlimit(RLIMIT_FSIZE, &full));
                return 1;
            };
            return exporter.Export(path, 3, fillDisk, &fullAtZip, 0);
        });
        EXPECT_EQ(end.signal, 0);
        EXPECT_EQ(end.status, 0) << "1: the export succeeded, 2: no connection";
        EXPECT_TRUE(ReadFile(path) == earlier) << "the earlier package is not byte-identical";
        // The same set of names as before means no temporary file was left behind.
        EXPECT_EQ(FileNamesIn(folder_.Path()), names);
        EXPECT_EQ(Count("select count(*) from export_history"), historyBefore);
        EXPECT_EQ(Sql("select string_agg(last_id::text, ',' order by id) from exporttabele"), marksBefore);
    }
}

// The progress callback lets the caller's window handle its events; a second export started
// from there (a second click) is refused and the running one finishes with its package whole.
TEST_F(ExportTest, ExportCalledFromItsOwnProgressIsRefused)
{
    // Keeps the exporter and the results together so the captureless callback reaches both through
    // its context pointer.
    struct Reentry {
        CPachetExporter exporter;
        std::string path;
        std::vector<int> nestedResults;
    } reentry;
    reentry.exporter.SetConexiune(&connection_);
    reentry.path = folder_.File("o-data.trvp");
    const int historyBefore = Count("select count(*) from export_history");
    auto callback = [](const char*, int, int, void* context) {
        auto* r = static_cast<Reentry*>(context);
        // Only the first two progress calls try a nested export; both must return 0 while the
        // outer one runs.
        if (r->nestedResults.size() < 2)
            r->nestedResults.push_back(r->exporter.Export(r->path, 3, nullptr, nullptr, 0));
        return 1;
    };
    ASSERT_EQ(reentry.exporter.Export(reentry.path, 3, callback, &reentry, 0), 1);
    EXPECT_EQ(reentry.nestedResults, (std::vector<int>{0, 0}));
    // The outer export still completes and stores exactly one history row.
    EXPECT_EQ(Count("select count(*) from export_history"), historyBefore + 1);
    int branch = 0;
    std::string text;
    ASSERT_TRUE(ReadPackage(reentry.path, branch, text));
    EXPECT_EQ(branch, 3);
    EXPECT_NE(text.find("</ROOT>"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(reentry.path + ".tmp"));
}

TEST(ExportLongText, LongTextColumnsFollowTheOtherColumns)
{
    const std::string database = "agent_export_text";
    tarvo::test::CreateAgentDatabase(database, false);
    auto sql = [&](const std::string& text) { return PgCluster::Get().Psql(database, text); };
    sql("create table nota_test (id serial primary key, titlu varchar(50), continut text, anexa text)");
    sql("insert into nota_test (titlu, continut, anexa) values ('a', 'linia 1\nlinia <2> & ş', null), "
        "('b', repeat('x', 9000), 'y')");
    // The view puts continut before titlu, yet the package must list the two text columns after
    // the others.
    sql("create view e_nota_test as select id, continut, titlu, anexa from nota_test order by id");
    // A view without key column: each row still carries its own texts.
    sql("create view e_nota_fara_cheie as select titlu, continut from nota_test order by id");
    // Both views are top level (id_tabela_dep 0) with last_id 0, so no row counts as sent.
    sql("insert into exporttabele (id, denumire, id_tabela_dep, last_id, col_ref, col_id) "
        "values (27, 'E_NOTA_TEST', 0, 0, '', 'id'), (28, 'E_NOTA_FARA_CHEIE', 0, 0, '', '')");
    CDbConnection connection;
    ASSERT_EQ(connection.Open("postgres", "", PgCluster::Get().SocketDir(), database), 1);
    CPachetExporter exporter;
    exporter.SetConexiune(&connection);
    TempFolder folder;
    const std::string path = folder.File("note.trvp");
    ASSERT_EQ(exporter.Export(path, 3, nullptr, nullptr, 0), 1);
    SetDefaultConnection(nullptr);

    int branch = 0;
    std::string text;
    ASSERT_TRUE(ReadPackage(path, branch, text));
    auto document = ParsePackageText(text);
    ASSERT_TRUE(document);
    const CXmlNode* notes = FindTable(*document->GetRoot(), "E_NOTA_TEST");
    ASSERT_TRUE(notes);
    std::vector<std::string> layout;
    for (const auto& column : notes->GetChild(0)->GetChildren())
        layout.push_back(column->GetAttribute("nume") + ":" + column->GetAttribute("tip"));
    // The layout is read from the first row: titlu moves ahead of continut.
    EXPECT_EQ(layout, (std::vector<std::string>{"id:56", "titlu:167", "continut:35", "anexa:35"}));
    const auto rows = RowsOf(*notes);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(ValueOf(rows[0], "continut"), "linia 1\nlinia <2> & ş");
    // The null anexa comes back as an empty value.
    EXPECT_EQ(ValueOf(rows[0], "anexa"), "");
    // A 9000-character value arrives whole.
    EXPECT_EQ(ValueOf(rows[1], "continut"), std::string(9000, 'x'));
    EXPECT_EQ(ValueOf(rows[1], "anexa"), "y");

    const CXmlNode* keyless = FindTable(*document->GetRoot(), "E_NOTA_FARA_CHEIE");
    ASSERT_TRUE(keyless);
    const auto keylessRows = RowsOf(*keyless);
    ASSERT_EQ(keylessRows.size(), 2u);
    EXPECT_EQ(ValueOf(keylessRows[0], "continut"), "linia 1\nlinia <2> & ş");
    EXPECT_EQ(ValueOf(keylessRows[1], "titlu"), "b");
    EXPECT_EQ(ValueOf(keylessRows[1], "continut"), std::string(9000, 'x'));
}
