// The register lists' texts as the data layer sends them (":name" turned into "?", the values
// bound), against the demo agent's data.
#include "DemoDatabase.h"
#include "OdbcSession.h"
#include "PgCluster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tarvo::test::OdbcParam;
using tarvo::test::OdbcResult;
using tarvo::test::OdbcSession;
using P = tarvo::test::OdbcParam;

// The day-only comparison that the WHERE builder writes for a date criterion on column k.
std::string DayOf(const std::string& k)
{
    // Builds the text for one column name, so DayOf("data") names data three times; the date is
    // rebuilt from its year, month and day only, which drops the time of day, and compared with
    // the single bound value. The transport-note case relies on this: a note written at 10:30 is
    // found with a date bound at midnight.
    return "CAST(CAST(YEAR(" + k + ") AS VARCHAR(4)) + '/' + CAST(MONTH(" + k +
           ") AS VARCHAR(2)) + '/' + CAST(DAY(" + k + ") AS VARCHAR(2)) AS DATETIME) =?";
}

// One list statement, its bound values and the rows it must return; all cases run one after
// another on the same session, in the order Cases() lists them.
struct ListCase {
    const char* name;
    std::string sql;
    std::vector<OdbcParam> params;
    // An empty vector means the statement must run and return no row at all.
    std::vector<std::string> firstColumn;  // the second selected column (after ID), in order
};

// Values are bound by position, so params lists one value per "?" from left to right; in the date
// cases the bound date sits where DayOf's own "?" falls in the text.
std::vector<ListCase> Cases()
{
    // The two select lists read the same view and differ only in the identity columns; each case
    // appends its own where clause, binding tip_persoana as 0 in the legal-person cases and 1 in
    // the natural-person ones.
    const std::string persons =
        "select ID, DENUMIRE, CF_ATRIBUT, CF_CNP_NUMAR, NR_REGISTRU, TIP_JUDET, TIP_LOCALITATE "
        "from W_TIP_Persoana_FJ";
    const std::string natural =
        "select ID, DENUMIRE, CF_CNP_NUMAR, BI_SERIE, BI_NUMAR, TIP_JUDET, TIP_LOCALITATE "
        "from W_TIP_Persoana_FJ";
    // Only the cases that expect more than one row end with order by ID, since the names are
    // compared in row order; every case without it expects at most one row.
    return {
        {"legal persons, name LIKE in another case",
         persons + " where tip_persoana =? and denumire LIKE ? order by ID",
         {P::Int(0), P::Text("%demo%")},
         {"SC DEMO LEMN SRL"}},
        {"legal persons, every filter",
         persons + " where tip_persoana =? and cf_atribut =? and cf_cnp_numar =? and "
                   "nr_registru =? and id_tip_judet =? and id_tip_localitate =?",
         {P::Int(0), P::Text("RO"), P::Text("12345678"), P::Text("j33/123/2005"), P::Int(33),
          P::Int(223)},
         {"SC DEMO LEMN SRL"}},
        {"natural persons, LIKE matches anywhere and ignores case",
         natural + " where tip_persoana =? and denumire LIKE ? order by ID",
         {P::Int(1), P::Text("%ion%")},
         {"Ionescu Vasile", "Moldovan Ion"}},
        {"natural persons never list legal ones",
         natural + " where tip_persoana =? and denumire LIKE ? order by ID",
         {P::Int(1), P::Text("%SRL%")},
         {}},
        {"natural persons, code, identity card and place",
         natural + " where tip_persoana =? and cf_cnp_numar =? and bi_serie =? and bi_numar =? "
                   "and id_tip_judet =? and id_tip_localitate =?",
         {P::Int(1), P::Text("1750312330011"), P::Text("sv"), P::Text("123456"), P::Int(33),
          P::Int(223)},
         {"Ionescu Vasile"}},
        {"depots of the agent by kind",
         "select ID, DENUMIRE, TIP_GESTIUNE_FEL from W_TIP_Gestiuni where id_tip_persoana_fj =? "
         "and id_tip_gestiune_fel =?",
         {P::Int(3), P::Int(2)},
         {"Depozit cherestea Gura Humorului"}},
        {"depots, exact name in another case",
         "select ID, DENUMIRE, TIP_GESTIUNE_FEL from W_TIP_Gestiuni where id_tip_persoana_fj =? "
         "and denumire =?",
         {P::Int(3), P::Text("depozit busteni gura humorului")},
         {"Depozit busteni Gura Humorului"}},
        {"machines",
         "select ID, DENUMIRE, VECHIME, PRODUCTIVITATE, RANDAMENT, TIP_UTILAJ from W_TIP_UTILAJ "
         "where id_tip_utilaj =? and denumire =?",
         {P::Int(1), P::Text("gv-01")},
         {"GV-01"}},
        {"hammers",
         "select ID, INDICATIV, TIP_CIOCAN_FEL from W_TIP_Ciocan where id_tip_persoana_fj =? and "
         "id_tip_ciocan_fel =? and indicativ =?",
         {P::Int(3), P::Int(1), P::Text("SV 0123")},
         {"SV 0123"}},
        {"property deeds",
         "select ID, NR_CADASTRAL, NR_ACT, DATA_ACT, TIP_JUDET, TIP_LOCALITATE, TIP_PROPRIETATE, "
         "TIP_PROPRIETATE_FEL, PROPRIETAR from W_FISE_PROPRIETATE_COMBO where id_tip_persoana_fj "
         "=? and nr_cadastral =? and nr_act =? and " + DayOf("data_act") +
             " and id_tip_proprietate_fel =? and id_tip_judet =? and id_tip_localitate =? and "
             "id_tip_proprietate_act =? and id_tip_persoana_fj1 =?",
         {P::Int(3), P::Text("1"), P::Text("1"), P::Date("2026-11-03 00:00:00"), P::Int(12),
          P::Int(33), P::Int(223), P::Int(1), P::Int(7)},
         {}},
        {"retention reports",
         "select ID, NUMAR, DATA, TIP_JUDET, TIP_STARE_DOCUMENT, TIP_CONTROL, TIP_RETINERE, "
         "TIP_PERSOANA_FJ from W_PV_RETINERE_CONFISCARE where numar =? and " + DayOf("data") +
             " and id_tip_judet =? and id_tip_stare_ducument =? and id_tip_control =? and "
             "tip_retinere =? and id_tip_persoana_fj =?",
         {P::Text("1"), P::Date("2026-11-03 00:00:00"), P::Int(33), P::Int(1), P::Int(1),
          P::Int(1), P::Int(4)},
         {}},
        {"acts",
         "select ID, NUMAR, DATA, AN_EXPLOATARE, DENUMIRE, NR_CADASTRAL, TIP_STARE_DOCUMENT from "
         "W_QEL where id_tip_persoana_fj =? and numar =? and " + DayOf("data") +
             " and id_tip_stare_document =? and id_fise_proprietate =? and denumire LIKE ?",
         {P::Int(3), P::Text("1"), P::Date("2026-11-03 00:00:00"), P::Int(1), P::Int(1),
          P::Text("%x%")},
         {}},
        {"entry notes by number, day and depot",
         "select ID, NUMAR, DATA, TIP_GESTIUNE from W_DOCUMENTE_INTRARE where numar =? and " +
             DayOf("data") + " and id_tip_gestiune =?",
         {P::Int(1), P::Date("2026-11-20 00:00:00"), P::Int(1)},
         {"1"}},
        {"sorting reports",
         "select ID, ANUL, LUNA, TIP_GESTIUNE from W_PV_SORTARE where anul =? and luna =? and "
         "id_tip_gestiune =?",
         {P::Int(2026), P::Int(11), P::Int(1)},
         {"2026"}},
        {"exit documents, series in another case",
         "select ID, SERIE, NUMAR, DATA, TIP_GESTIUNE from W_DOCUMENTE_IESIRE where serie =? and "
         "numar =? and " + DayOf("data") + " and id_tip_gestiune =?",
         {P::Text("bc"), P::Int(1), P::Date("2026-12-02 00:00:00"), P::Int(2)},
         {"BC"}},
        {"stocks",
         "select ID, ANUL, LUNA, TIP_GESTIUNE from W_STOCURI where anul =? and luna =? and "
         "id_tip_gestiune =?",
         {P::Int(2026), P::Int(11), P::Int(1)},
         {"2026"}},
        {"sawing reports",
         "select ID, ANUL, LUNA, TIP_GESTIUNE_BUSTENI, TIP_GESTIUNE_CHERESTEA from "
         "W_PV_TRANSFORMARE where anul =? and luna =? and id_tip_gestiune_bustean =? and "
         "id_tip_gestiune_cherestea =?",
         {P::Int(2026), P::Int(11), P::Int(1), P::Int(2)},
         {"2026"}},
        {"justifications",
         "select ID, SERIE, NUMAR_INCEPUT, NUMAR_SFARSIT, TIP_JUSTIFICARI_AVIZE from "
         "W_AVIZE_INSOTIRE_JUSTIFICARI where id_tip_persoana_fj =? and serie =? and "
         "id_tip_justificari_avize =?",
         {P::Int(3), P::Text("svaa"), P::Int(1)},
         {"SVAA"}},
        {"series",
         "select ID, SERIE, NUMAR_INCEPUT, NUMAR_SFARSIT from W_AVIZE_INSOTIRE_SERII where "
         "id_tip_persoana_fj =? and serie =?",
         {P::Int(3), P::Text("SVAB")},
         {"SVAB"}},
        {"transport notes: a note of 10:30 is found by its day",
         "select ID, SERIE, NUMAR, NUMAR_LA, DATA from W_AVIZE_INSOTIRE where serie =? and " +
             DayOf("data"),
         {P::Text("SVAA"), P::Date("2026-11-03 00:00:00")},
         {"SVAA"}},
        {"transport notes: one row by id",
         "select ID, SERIE, NUMAR, NUMAR_LA, DATA from W_AVIZE_INSOTIRE where ID =?",
         {P::Int(2)},
         {"SVAA"}},
    };
}

// Compares column 1 of every returned row with the expected list, in order; a NULL there is
// compared as "<NULL>", so an expected empty list means no row came back.
TEST(ListViews, EveryListTextRunsWithItsFiltersBound)
{
    OdbcSession db(tarvo::test::DemoConnectionString());
    ASSERT_TRUE(db.Connected()) << db.ConnectError();
    for (const ListCase& c : Cases()) {
        // Names the case in any failure reported during this iteration.
        SCOPED_TRACE(c.name);
        const auto result = db.Run(c.sql, c.params);
        // ASSERT ends the whole test at the first statement the server rejects, printing its
        // SQLSTATE and message; the later cases then do not run.
        ASSERT_TRUE(result.ok) << result.sqlState << " " << result.message;
        std::vector<std::string> names;
        for (const auto& row : result.rows)
            names.push_back(row.at(1).value_or("<NULL>"));
        EXPECT_EQ(names, c.firstColumn);
    }
}

// Checks the size of four unfiltered views against the demo data: 2 depots, 3 transport notes, 2
// entry notes and 10 persons.
TEST(ListViews, WholeViewsListEveryRowOfTheirRegister)
{
    OdbcSession db(tarvo::test::DemoConnectionString());
    ASSERT_TRUE(db.Connected()) << db.ConnectError();
    const struct {
        const char* sql;
        size_t rows;
    } cases[] = {
        {"select ID, DENUMIRE, TIP_GESTIUNE_FEL from W_TIP_Gestiuni", 2},
        {"select ID, SERIE, NUMAR, NUMAR_LA, DATA from W_AVIZE_INSOTIRE", 3},
        {"select ID, NUMAR, DATA, TIP_GESTIUNE from W_DOCUMENTE_INTRARE", 2},
        {"select ID, DENUMIRE, CF_ATRIBUT, CF_CNP_NUMAR, NR_REGISTRU, TIP_JUDET, TIP_LOCALITATE "
         "from W_TIP_Persoana_FJ",
         10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        const auto result = db.Run(c.sql);
        // Only the message is printed here, not the SQLSTATE.
        ASSERT_TRUE(result.ok) << result.message;
        EXPECT_EQ(result.rows.size(), c.rows);
    }
}

TEST(ListViews, DisplayColumnsCarryTextsAndTheCodesTheLoaderExpects)
{
    OdbcSession db(tarvo::test::DemoConnectionString());
    ASSERT_TRUE(db.Connected()) << db.ConnectError();

    // The fiscal code is shown without decimals; the table keeps the ".000" the loader cuts.
    auto view = db.Run("select CF_CNP_NUMAR, TIP_JUDET, TIP_LOCALITATE from W_TIP_Persoana_FJ "
                       "where ID =?",
                       {P::Int(3)});
    ASSERT_TRUE(view.ok) << view.message;
    ASSERT_EQ(view.rows.size(), 1u);
    EXPECT_EQ(view.rows[0][0], "12345678");
    EXPECT_EQ(view.rows[0][1], "Suceava");
    EXPECT_EQ(view.rows[0][2], "Gura Humorului");
    // Read from the table instead of a view, the code of person 7 still carries its three
    // decimals.
    auto table = db.Run("select cf_cnp_numar from TIP_Persoana_FJ where id=?", {P::Int(7)});
    ASSERT_TRUE(table.ok) << table.message;
    EXPECT_EQ(table.rows.at(0)[0], "1750312330011.000");

    // Both ends of note 2's range come back as plain decimal texts without fractions.
    auto range = db.Run("select NUMAR, NUMAR_LA from W_AVIZE_INSOTIRE where ID =?", {P::Int(2)});
    ASSERT_TRUE(range.ok) << range.message;
    EXPECT_EQ(range.rows.at(0)[0], "2");
    EXPECT_EQ(range.rows.at(0)[1], "4");

    // Sortiment 117 is also the one the document cases bind together with a percentage.
    auto firewood = db.Run("select id2 from W_Tip_Sortiment where id3=?",
                           {P::Int(117)});
    ASSERT_TRUE(firewood.ok) << firewood.message;
    EXPECT_EQ(firewood.rows.at(0)[0], "59");
}

TEST(ReportViews, MovementsAddEntriesAndResultsAndSubtractExitsAndInputs)
{
    OdbcSession db(tarvo::test::DemoConnectionString());
    ASSERT_TRUE(db.Connected()) << db.ConnectError();
    // Sawn-timber depot: 8 + 2 + 3 from the sawing report, 4.5 out on an exit document.
    // Log depot, spruce logs: 20 in by NIR, 12.5 out on a note, 20 sorted, 15 sawn.
    const OdbcResult r = db.Run(
        "select id_tip_gestiune, sum(cantitate) from w_rap_miscari where id_tip_specii = ? and "
        "(id_tip_gestiune = 2 or id_tip_sortiment = ?) group by id_tip_gestiune order by 1",
        {P::Int(100), P::Int(103)});
    ASSERT_TRUE(r.ok) << r.message;
    // The where clause keeps species-100 rows of depot 2 plus species-100 rows of sortiment 103 in
    // any depot; grouping by depot and ordering by its id gives one row per depot, the log depot
    // first.
    ASSERT_EQ(r.rows.size(), 2u);
    // Log depot: 20 in, minus 12.5 out, minus 20 sorted, minus 15 sawn, gives 20 - 12.5 - 20 - 15
    // = -27.5.
    EXPECT_EQ(r.rows[0][1], "-27.5");
    // Sawn-timber depot: 8 + 2 + 3 in from the sawing report, minus 4.5 out, gives 8.5.
    EXPECT_EQ(r.rows[1][1], "8.5");
}

// A document's lines come back in the order they were entered, even after a line was updated in
// place (PostgreSQL then moves the row to the end of its table).
TEST(LineViews, LinesComeBackInTheOrderTheyWereEntered)
{
    // Works through psql on the demo database directly and outside any transaction, so the test
    // has to remove the rows it adds itself.
    auto& cluster = tarvo::test::PgCluster::Get();
    const std::string& demo = tarvo::test::DemoDatabaseName();
    // Psql returns the whole output; only the text before the first newline holds the single value
    // asked for.
    const auto firstLine = [](const std::string& text) { return text.substr(0, text.find('\n')); };
    // The lines go onto the transport note with the lowest id; an empty answer means there is no
    // note, and the test stops before changing anything.
    const std::string noteId = firstLine(cluster.Psql(demo, "select min(id) from avize_insotire"));
    ASSERT_FALSE(noteId.empty());
    // The highest line id before the inserts, or 0 on an empty table, marks where this test's own
    // lines begin.
    const std::string before = firstLine(cluster.Psql(demo, "select coalesce(max(id), 0) from avize_insotire_specii"));
    // Adds three lines to that note, one for each of the three lowest species ids.
    cluster.Psql(demo,
        "insert into avize_insotire_specii (id_avize_insotire, id_tip_specii) "
        "select " + noteId + ", id from tip_specii order by id limit 3");
    // The lines this test adds, with an optional table alias.
    const auto ours = [&](const std::string& alias = "") {
        // With noteId "1" and before "5", ours("l.") gives "l.id_avize_insotire = 1 and l.id > 5",
        // which selects only the lines inserted above.
        return alias + "id_avize_insotire = " + noteId + " and " + alias + "id > " + before;
    };
    // Cross-joins the new lines with the two lowest sortiment ids: two assortment rows per line,
    // six in all.
    cluster.Psql(demo,
        "insert into avize_insotire_specii_sortim (id_avize_insotire_specii, id_tip_sortiment, cantitate) "
        "select l.id, s.id, 1 from avize_insotire_specii l, "
        "(select id from tip_sortiment order by id limit 2) s where " + ours("l."));
    // Sets a column to itself on the first new line, a change of nothing but enough to move the
    // row as the comment above the test describes.
    cluster.Psql(demo,
        "update avize_insotire_specii set id_tip_specii = id_tip_specii where id = "
        "(select min(id) from avize_insotire_specii where " + ours() + ")");
    // The same for the first assortment row under the new lines, so both views are checked against
    // a moved row.
    cluster.Psql(demo,
        "update avize_insotire_specii_sortim set cantitate = 2 where id = (select min(s.id) from "
        "avize_insotire_specii_sortim s join avize_insotire_specii l on l.id = s.id_avize_insotire_specii "
        "where " + ours("l.") + ")");

    // Compares the ids in the order the view returns them with the same ids sorted; psql prints
    // the boolean as "t" when both strings match.
    const std::string inOrder = "select string_agg(id::text, ',') = string_agg(id::text, ',' order by id) from ";
    const std::string lines = cluster.Psql(demo, inOrder +
        "(select id from w_avize_insotire_specii where id_avize_insotire = " + noteId + ") v");
    // Checks the assortments of the first new line, the one whose assortment row was moved.
    const std::string assortments = cluster.Psql(demo, inOrder +
        "(select id from w_avize_insotire_specii_sortim where id_avize_insotire_specii = "
        "(select min(id) from avize_insotire_specii where " + ours() + ")) v");
    // Runs before the expectations, so the added lines are removed whether or not the checks pass.
    cluster.Psql(demo, "delete from avize_insotire_specii where " + ours());
    // Only the first character matters; the rest of psql's output is ignored.
    EXPECT_EQ(lines.substr(0, 1), "t");
    EXPECT_EQ(assortments.substr(0, 1), "t");
}

// Feeds the whole statements file to psql against the demo database; any exception PsqlFile throws
// becomes a test failure carrying its message.
TEST(Statements, EveryTextOfTheProgramRunsWithLiteralValues)
{
    try {
        tarvo::test::PgCluster::Get().PsqlFile(
            tarvo::test::DemoDatabaseName(),
            tarvo::test::PgCluster::SourceDir() + "/tests/db/statements.sql");
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
}

}  // namespace
