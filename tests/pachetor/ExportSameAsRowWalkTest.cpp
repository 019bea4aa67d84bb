// The exporter's package text, deciphered, is byte for byte the text of the row-by-row walk it
// replaced (RowByRowPackageText), on the demo agent with unusual export metadata and on a
// generated agent of 10 000 transport notes.
#include "PackageTestSupport.h"
#include "RowByRowPackageText.h"

#include "AgentDatabase.h"
#include "GeneratedNotes.h"
#include "PgCluster.h"
#include "common/db/DbConnection.h"
#include "common/db/DbLibrary.h"
#include "pachetor/PachetExporter.h"

#include <gtest/gtest.h>

using namespace pachetor_test;
using tarvo::test::PgCluster;

namespace {

constexpr const char* kDatePlaceholder = "<date of the export>";

// Where two texts first differ, with some bytes of each around it.
std::string FirstDifference(const std::string& expected, const std::string& actual)
{
    size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at])
        ++at;
    const size_t from = at > 200 ? at - 200 : 0;
    return "sizes " + std::to_string(expected.size()) + " and " + std::to_string(actual.size())
        + ", first difference at byte " + std::to_string(at) + "\nexpected: ..." + expected.substr(from, 400)
        + "\nactual:   ..." + actual.substr(from, 400);
}

// Builds the reference text, exports, and compares the deciphered package with it.
void ExpectPackageSameAsRowWalk(const std::string& database, int branch)
{
    CDbConnection connection;
    ASSERT_EQ(connection.Open("postgres", "", PgCluster::Get().SocketDir(), database), 1);

    // The reference first: the export marks the rows as sent, which changes their kind.
    std::string expected;
    RowByRowPackageText reference(connection);
    ASSERT_TRUE(reference.Build(branch, kDatePlaceholder, expected));

    TempFolder folder;
    const std::string path = folder.File("agent.trvp");
    CPachetExporter exporter;
    exporter.SetConexiune(&connection);
    ASSERT_EQ(exporter.Export(path, branch, nullptr, nullptr, 0), 1);
    SetDefaultConnection(nullptr);

    int readBranch = 0;
    std::string actual;
    ASSERT_TRUE(ReadPackageBytes(path, readBranch, actual));
    EXPECT_EQ(readBranch, branch);
    const size_t dateStart = actual.find("<DATA>");
    const size_t dateEnd = actual.find("</DATA>");
    ASSERT_NE(dateStart, std::string::npos);
    ASSERT_NE(dateEnd, std::string::npos);
    const std::string date = actual.substr(dateStart + 6, dateEnd - dateStart - 6);
    const size_t placeholder = expected.find(kDatePlaceholder);
    ASSERT_NE(placeholder, std::string::npos);
    expected.replace(placeholder, std::string(kDatePlaceholder).size(), date);

    EXPECT_TRUE(actual == expected) << FirstDifference(expected, actual);
}

}  // namespace

// Besides the demo data: rows already sent, a line added late to the first note, values the XML
// escapes, a view with long texts, and export tables of the rarer shapes: keyless views (top
// level, dependent, dependent with dependents of its own), dependents without a reference column
// (every parent gets all their rows), a table whose dependent has one of its own under it, and a
// third level under the notes' assortment lines.
TEST(ExportSameAsRowWalk, DemoAgentWithEveryShapeOfExportTable)
{
    const std::string database = "agent_export_shapes";
    tarvo::test::CreateAgentDatabase(database);
    PgCluster::Get().Psql(database,
        "update exporttabele set last_id = 2 where denumire = 'E_TIP_PERSOANA_FJ';"
        "update exporttabele set last_id = (select min(id) from avize_insotire) where denumire = 'E_AVIZE_INSOTIRE';"
        "update tip_persoana_fj set denumire = 'Lemn <Ş> & Ţ \"x\"' where id = 3;"
        "select avize_insotire_specii_sortim_insert(0, avize_insotire_specii_insert(0,"
        "    (select min(id) from avize_insotire), (select min(id) from tip_specii where nivel = 3)),"
        "    (select min(id) from tip_sortiment where nivel = 3), 1234.5, 0);"
        "create table nota_test (id serial primary key, titlu varchar(50), continut text, anexa text);"
        "insert into nota_test (titlu, continut, anexa) values ('a', 'linia 1\nlinia <2> & ş', null),"
        "    ('b', repeat('x', 9000), 'y');"
        "create view e_nota_test as select id, continut, titlu, anexa from nota_test order by id;"
        "create view e_gestiune_utilaj_fara_cheie as"
        "    select id_tip_gestiune, id_tip_utilaj_date from tip_gestiune_x_utilaj order by id;"
        "create view e_ciocan_toate as select id, indicativ::varchar(50) as indicativ from tip_ciocan order by id;"
        "create view e_gestiune_toate as"
        "    select id as id_g, denumire::varchar(200) as denumire from tip_gestiune order by id;"
        "create view e_gestiune_toate_utilaj as"
        "    select id, id_tip_gestiune as id_g, id_tip_utilaj_date from tip_gestiune_x_utilaj order by id;"
        "create view e_ciocan_fara_cheie as"
        "    select id_tip_persoana_fj, indicativ::varchar(50) as indicativ from tip_ciocan order by id;"
        "create view e_ciocan_sub as select id, indicativ::varchar(50) as indicativ from tip_ciocan order by id;"
        "create view e_avize_sortim_copie as"
        "    select id, id as id_sortim, cantitate from avize_insotire_specii_sortim order by id;"
        "create view e_serii_fara_cheie as"
        "    select serie::varchar(20) as serie, numar_inceput from avize_insotire_serii order by id;"
        "insert into exporttabele (id, denumire, id_tabela_dep, last_id, col_ref, col_id) values"
        "    (27, 'E_NOTA_TEST', 0, 1, '', 'id'),"
        "    (28, 'E_GESTIUNE_UTILAJ_FARA_CHEIE', 3, 0, 'id_tip_gestiune', ''),"
        "    (29, 'E_CIOCAN_TOATE', 6, 0, '', 'id'),"
        "    (30, 'E_GESTIUNE_TOATE', 5, 0, '', 'id_g'),"
        "    (31, 'E_GESTIUNE_TOATE_UTILAJ', 30, 0, 'id_g', 'id'),"
        "    (32, 'E_CIOCAN_FARA_CHEIE', 1, 0, 'id_tip_persoana_fj', ''),"
        "    (33, 'E_CIOCAN_SUB', 32, 0, 'id', 'id'),"
        "    (34, 'E_SERII_FARA_CHEIE', 0, 0, '', ''),"
        "    (35, 'E_AVIZE_SORTIM_COPIE', 11, 0, 'id_sortim', 'id');");
    ExpectPackageSameAsRowWalk(database, tarvo::test::kDemoAgentId);
}

TEST(ExportSameAsRowWalk, GeneratedAgentOfTenThousandNotes)
{
    const std::string database = "agent_export_10000";
    tarvo::test::CreateAgentDatabase(database);
    tarvo::test::AddGeneratedTransportNotes(PgCluster::Get(), database, 10000);
    // The first thousand notes went out in an earlier package: they travel by key only, their
    // lines in full.
    PgCluster::Get().Psql(database,
        "update exporttabele set last_id = (select id from avize_insotire where serie like 'SVG%'"
        "    order by id offset 999 limit 1) where denumire = 'E_AVIZE_INSOTIRE'");
    ExpectPackageSameAsRowWalk(database, tarvo::test::kDemoAgentId);
}
