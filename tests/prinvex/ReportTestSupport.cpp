/*
 * Builds the tables the sample reports read in the test database, registers the Qt environment
 * with gtest, and flattens white space in extracted PDF text. Each Create function drops and
 * recreates its tables in a single psql call, so it can run again on the same database. Collapsed
 * lets assertions match a name that the report wrapped over several lines.
 */
#include "ReportTestSupport.h"

#include "PgCluster.h"

namespace prinvex::test {

namespace {
// Registering during static initialisation puts the environment's SetUp before every test. The
// variable only forces that call, and gtest takes ownership of the environment.
const auto* const kQt = ::testing::AddGlobalTestEnvironment(new QtEnvironment);
}

void CreateProbeTable()
{
    using tarvo::test::PgCluster;
    // The doubled apostrophe in row 3 keeps the quote inside the SQL literal. generate_series adds
    // ids 101 to 190 with quantities 0.5 to 45.
    PgCluster::Get().Psql(PgCluster::kTestDatabase,
        "drop table if exists prinvex_probe;"
        "create table prinvex_probe (id integer primary key, denumire varchar(80), specie varchar(40),"
        "  cantitate double precision, data timestamp);"
        "insert into prinvex_probe values"
        " (1, 'Buștean țâșnit', 'Fag', 2.5, '2026-03-01'),"
        " (2, 'Cherestea în stivă', 'Fag', 4.125, '2026-03-02'),"
        " (3, 'O''Neill', 'Stejar roșu', 7.0, '2026-04-10'),"
        " (4, 'Lemn de foc vechi', 'Stejar roșu', 1.0, '2025-12-31');"
        "insert into prinvex_probe select 100 + g, 'Lot ' || g, 'Brad', g * 0.5, '2026-05-01'"
        "  from generate_series(1, 90) g;");
}

// These strings are spliced into SQL literals unescaped, so they must never contain a single
// quote.
const char* const kLongReceivers[] = {
    "SC Pădurea Ștefănești și Țiganești Exploatări Forestiere Împreună SRL nr 1",
    "SC Pădurea Ștefănești și Țiganești Exploatări Forestiere Împreună SRL nr 2",
    "SC Pădurea Ștefănești și Țiganești Exploatări Forestiere Împreună SRL nr 3",
};
const char* const kLongDepot = "Depozit busteni Gura Humorului, platforma de sortare de lângă calea ferată";

void CreateDeliveriesTables()
{
    using tarvo::test::PgCluster;
    // The leading std::string lets the later + operators join const char* pieces, while
    // neighbouring literals join at compile time.
    PgCluster::Get().Psql(PgCluster::kTestDatabase,
        std::string("drop table if exists prinvex_livrari; drop table if exists prinvex_gestiuni;"
        "create table prinvex_gestiuni (id integer primary key, denumire varchar(200));"
        "insert into prinvex_gestiuni values (1, '") + kLongDepot + "'), (2, 'Depozit cherestea');"
        "create table prinvex_livrari (id integer primary key, destinatar varchar(200), id_gestiune integer,"
        "  cantitate numeric(12, 3), data timestamp);"
        "insert into prinvex_livrari values"
        " (1, '" + kLongReceivers[0] + "', 1, 1234.5, '2026-03-01'),"
        " (2, '" + kLongReceivers[1] + "', 1, 15500, '2026-03-02'),"
        " (3, '" + kLongReceivers[2] + "', 2, 0.25, '2026-03-03');");
}

std::string Collapsed(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        // Vertical tab is not in this set, so it is kept as an ordinary character.
        const bool blank = c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\f';
        // For "  a\n\n b ", the leading blanks are dropped because out is still empty, each later
        // run becomes one space, and the result is "a b " with its trailing space kept.
        if (!blank)
            out.push_back(c);
        else if (!out.empty() && out.back() != ' ')
            out.push_back(' ');
    }
    return out;
}

}  // namespace prinvex::test
