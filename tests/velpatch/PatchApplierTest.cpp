/*
 * Tests PatchApplier::applyPatch against a live PostgreSQL test database. Each record's check
 * query picks the good SQL, the bad SQL or nothing, and the test reads which branch ran from the
 * letters inserted into table urme. Before each test, SetUp recreates the tables stare and urme
 * and opens the connection. The applier sends its log lines into the fixture's log vector, which
 * the tests compare. Failures are checked through the return value, the connection's last error
 * and FailedStep.
 */
#include "velpatch/PatchApplier.h"

#include "common/db/DbConnection.h"

#include "PgCluster.h"

#include <gtest/gtest.h>

using tarvo::test::PgCluster;

namespace {

class PatchApplierTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Dropping and recreating both tables lets each test start from empty tables, whatever the
        // previous test left.
        PgCluster::Get().Psql(PgCluster::kTestDatabase,
            "drop table if exists stare; create table stare (v varchar(10));"
            "drop table if exists urme; create table urme (ramura varchar(4));");
        ASSERT_EQ(connection.Open("postgres", "", PgCluster::Get().SocketDir(), PgCluster::kTestDatabase), 1);
    }

    std::string Ramuri() const
    {
        // The trailing newlines of the psql output are dropped so that the result can be compared
        // directly with "g", "b" or "".
        std::string out = PgCluster::Get().Psql(PgCluster::kTestDatabase, "select string_agg(ramura, ',') from urme");
        while (!out.empty() && out.back() == '\n')
            out.pop_back();
        return out;
    }

    CDbConnection connection;
    std::vector<std::string> log;
    // Declared after connection and log, so both already exist when the applier is built from
    // them; the lambda appends every log line to log.
    PatchApplier applier{connection, [this](const std::string& line) { log.push_back(line); }};
};

PatchRecord Guarded(const char* check)
{
    // A check result of "7" chooses the good SQL, which inserts 'g', and "3" chooses the bad SQL,
    // which inserts 'b'; the message "proba" appears in the log lines.
    return PatchRecord{check, "7", "3", "insert into urme values ('g')", "insert into urme values ('b')", "", "",
        "proba"};
}

}  // namespace

TEST_F(PatchApplierTest, CheckValueChoosesTheBranch)
{
    struct Case {
        const char* what;
        const char* rows;      // values of table stare; the check reads the last row
        const char* branch;    // what ran, "" for nothing
        std::vector<std::string> log;
    };
    // The check reads the last row in ctid order, so rows '1','7' give '7' and the good branch.
    // The value '7 ' with a trailing space matches neither value, so nothing runs, yet applyPatch
    // still returns 1.
    const Case cases[] = {
        {"good value", "('1'), ('7')", "g", {"Patch-ul a fost aplicat (g): (proba)"}},
        {"bad value", "('3')", "b", {"Patch-ul a fost aplicat (b): (proba)"}},
        {"other value", "('7'), ('8')", "", {"Patch-ul NU a fost aplicat : (proba)"}},
        {"values compared exactly", "('7 ')", "", {"Patch-ul NU a fost aplicat : (proba)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing both tables for each case keeps one case's branch letter out of the next case.
        PgCluster::Get().Psql(PgCluster::kTestDatabase,
            std::string("delete from stare; delete from urme; insert into stare values ") + c.rows);
        log.clear();
        EXPECT_EQ(applier.applyPatch(Guarded("select v from stare order by ctid")), 1);
        EXPECT_EQ(Ramuri(), c.branch);
        EXPECT_EQ(log, c.log);
    }
}

TEST_F(PatchApplierTest, EmptyCheckResultIsTheBadStateAndRunsNothingWithoutBadSql)
{
    // As in the updater's own table: no bad value and no bad SQL.
    PatchRecord record = Guarded("select v from stare");
    // With badValue empty, the empty result of the check on an empty stare equals the bad value;
    // with badSql also empty, nothing runs and nothing is logged.
    record.badValue.clear();
    record.badSql.clear();
    EXPECT_EQ(applier.applyPatch(record), 1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Ramuri(), "");

    // Without a check query the good branch runs.
    record.checkQuery.clear();
    EXPECT_EQ(applier.applyPatch(record), 1);
    EXPECT_EQ(Ramuri(), "g");
}

TEST_F(PatchApplierTest, RefusedCheckOrSqlFailsWithoutALogLine)
{
    // A check on a missing table makes applyPatch return 0, leaves the server's message naming the
    // table in the connection, and records the quoted check query in FailedStep.
    EXPECT_EQ(applier.applyPatch(Guarded("select v from lipsa")), 0);
    EXPECT_NE(connection.GetLastErrorInfo().message.find("lipsa"), std::string::npos);
    EXPECT_EQ(applier.FailedStep(), "interogarea de verificare \"select v from lipsa\"");

    PatchRecord record = Guarded("");
    // goodSql holds two statements and only the second fails; the empty check sends the run to the
    // good branch.
    record.goodSql = "insert into urme values ('g'); insert into lipsa values (1)";
    EXPECT_EQ(applier.applyPatch(record), 0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Ramuri(), "") << "a failed script leaves nothing behind";
    EXPECT_EQ(applier.FailedStep(), "SQL \"" + record.goodSql + "\"");

    // SQL read from a script is named by the script; the bad branch by its own.
    record.goodScript = "scripts\\E_AVIZE_INSOTIRE.sql";
    // With goodScript set, FailedStep names the script file instead of quoting the SQL, while the
    // SQL that runs still comes from goodSql.
    EXPECT_EQ(applier.applyPatch(record), 0);
    EXPECT_EQ(applier.FailedStep(), "script scripts\\E_AVIZE_INSOTIRE.sql");
    // stare now holds '3', so the check picks the bad branch and its failing badSql.
    PgCluster::Get().Psql(PgCluster::kTestDatabase, "insert into stare values ('3')");
    record = Guarded("select v from stare");
    record.badSql = "insert into lipsa values (2)";
    record.badScript = "scripts\\rau.sql";
    EXPECT_EQ(applier.applyPatch(record), 0);
    EXPECT_EQ(applier.FailedStep(), "script scripts\\rau.sql");
    // A patch that succeeds names nothing.
    EXPECT_EQ(applier.applyPatch(Guarded("")), 1);
    // The successful call clears the step named by the failing call before it.
    EXPECT_EQ(applier.FailedStep(), "");
}
