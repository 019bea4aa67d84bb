/*
 * Runs db/create-database.sh against the shared test cluster and checks the result through psql
 * queries. One test checks the reference data of a fresh database, one checks that --if-missing
 * leaves an existing database alone, and one checks that bad arguments exit with 2. The script
 * runs through popen with stderr merged into stdout, so a failing assertion prints everything it
 * wrote.
 */
#include "AgentDatabase.h"
#include "PgCluster.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

using tarvo::test::PgCluster;

// The status stays -1 when popen fails or the script does not exit normally.
struct ScriptResult {
    int status = -1;
    std::string output;
};

ScriptResult RunCreateScript(const std::string& args)
{
    const std::string command = PgCluster::SourceDir() + "/db/create-database.sh " +
                                PgCluster::Get().SocketDir() + " " + args + " 2>&1";
    ScriptResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    std::array<char, 4096> buf{};
    size_t n = 0;
    // Reads until end of input; pclose then waits for the shell and gives back its wait status.
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0)
        result.output.append(buf.data(), n);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string Scalar(const std::string& db, const std::string& sql)
{
    std::string out = PgCluster::Get().Psql(db, sql);
    // psql output ends in a line break, which is stripped so a single value can be compared
    // directly.
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

TEST(CreateDatabase, BuildsTheSchemaAndReferenceDataFromNothing)
{
    tarvo::test::CreateAgentDatabase("agent_fresh", false);
    EXPECT_EQ(Scalar("agent_fresh", "select count(*) from tip_judet"), "42");
    EXPECT_EQ(Scalar("agent_fresh", "select count(*) from tip_persoana_fj"), "2");
    EXPECT_EQ(Scalar("agent_fresh", "select denumire from tip_sortiment where id = 59"),
              "Lemn de foc");
    // Without the demo data there is no agent and no document.
    EXPECT_EQ(Scalar("agent_fresh", "select count(*) from agent_personalizat"), "0");
    EXPECT_EQ(Scalar("agent_fresh", "select count(*) from avize_insotire"), "0");
}

TEST(CreateDatabase, IfMissingLeavesAnExistingDatabaseAlone)
{
    ScriptResult first = RunCreateScript("agent_twice --if-missing");
    ASSERT_EQ(first.status, 0) << first.output;
    // A marker row that a second load of the schema would not keep.
    PgCluster::Get().Psql("agent_twice", "insert into tip_functie (denumire) values ('Marker')");

    ScriptResult second = RunCreateScript("agent_twice --if-missing");
    ASSERT_EQ(second.status, 0) << second.output;
    // The marker is still there exactly once, so the second run with --if-missing did not load
    // anything.
    EXPECT_EQ(Scalar("agent_twice", "select count(*) from tip_functie where denumire = 'Marker'"),
              "1");

    ScriptResult again = RunCreateScript("agent_twice");
    EXPECT_NE(again.status, 0) << "an existing database must not be loaded over";
}

TEST(CreateDatabase, RefusesAUsageAndANameThatIsNoIdentifier)
{
    EXPECT_EQ(RunCreateScript("").status, 2);
    // The shell removes the quotes and passes bad;name as a single argument, which is not an
    // identifier and gives exit status 2.
    EXPECT_EQ(RunCreateScript("\"bad;name\"").status, 2);
    EXPECT_EQ(RunCreateScript("agent_x --unknown").status, 2);
}

}  // namespace
