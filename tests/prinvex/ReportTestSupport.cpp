#include "ReportTestSupport.h"

#include "PgCluster.h"

namespace prinvex::test {

namespace {
const auto* const kQt = ::testing::AddGlobalTestEnvironment(new QtEnvironment);
}

void CreateProbeTable()
{
    using tarvo::test::PgCluster;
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

}  // namespace prinvex::test
