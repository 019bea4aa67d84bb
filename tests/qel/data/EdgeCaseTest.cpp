/*
 * Runs the agent data access against real PostgreSQL databases of the test cluster and checks edge
 * cases: NULL columns, activity and depot-link rewrites with rollback, list loading across fetch
 * blocks, LIKE matching, bound parameters, the report catalogue, replacing a connection, and
 * failures forced by replacing stored procedures. Each fixture derives from AgentDbTest and calls
 * Use on its own database name in SetUp. Use creates that database only on first use, so rows
 * added by one test stay for later tests of the same run. Tests therefore compare counts taken
 * before and after, or use values no other test inserts. Sql and SqlInt read the database beside
 * the data access through psql.
 */
#include "AgentDbFixture.h"

#include "common/db/DbLibrary.h"
#include "common/db/DbRecordset.h"
#include "qel/data/AvizRecord.h"
#include "qel/data/GestiuneRecord.h"
#include "qel/data/NirRecord.h"
#include "qel/data/SerieAvizRecord.h"
#include "qel/data/UtilajRecord.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace tarvo::test {
namespace {

// Fixture on the qel_data_edges database. counter_ gives each depot and machine saved within one
// test a different name.
class EdgeCases : public AgentDbTest {
protected:
    void SetUp() override
    {
        AgentDbTest::SetUp();
        Use("qel_data_edges");
    }

    // Saves a depot that links the given machine ids. The default id of -1 creates a new depot,
    // and an existing id rewrites that depot. Returns the depot id, or 0 when the save fails.
    int SaveDepot(std::vector<unsigned> machines, int id = -1)
    {
        CGestiuneRecord depot;
        depot.id = id;
        depot.denumire = "Depozit " + std::to_string(++counter_);
        depot.id_tip = 1;
        depot.id_persoana = kAgentId;
        depot.utilaje = std::move(machines);
        // On success SaveGestiune writes the stored id back into depot.id.
        return db_.SaveGestiune(&depot) ? depot.id : 0;
    }
    // Saves a new machine of the agent and returns its id, or 0 on failure.
    int SaveMachine()
    {
        CUtilajRecord m;
        m.denumire = "Utilaj " + std::to_string(++counter_);
        m.id_tip = 1;
        m.id_persoana = kAgentId;
        return db_.SaveUtilaj(&m) ? m.id : 0;
    }

    int counter_ = 0;
};

// An empty fiscal number is stored as NULL, which coalesce turns into the text "NULL", and it
// loads back as an empty string.
TEST_F(EdgeCases, EmptyFiscalNumberIsStoredAsNullAndLoadsEmpty)
{
    CPersoanaJuridicaRecord p;
    p.denumire = "Fara CUI";
    ASSERT_EQ(db_.InsertPersoanaJuridica(&p, 0), 1) << Shown();
    EXPECT_EQ(Sql("select coalesce(cf_cnp_numar::text, 'NULL') from tip_persoana_fj where id = " + std::to_string(p.id)), "NULL");
    CPersoanaJuridicaRecord loaded;
    loaded.id = p.id;
    ASSERT_EQ(db_.LoadPersoanaJuridica(&loaded), 1);
    EXPECT_EQ(loaded.cf_cnp_numar, "");

    // A text that does not start with a number goes as 0; 13 digits come back whole.
    CPersoanaJuridicaRecord letters = p;
    // "RO123" does not start with a digit, so the stored number is 0 and it loads back as "0".
    letters.cf_cnp_numar = "RO123";
    ASSERT_EQ(db_.UpdatePersoanaJuridica(&letters), 1) << Shown();
    CPersoanaJuridicaRecord zero;
    zero.id = p.id;
    ASSERT_EQ(db_.LoadPersoanaJuridica(&zero), 1);
    EXPECT_EQ(zero.cf_cnp_numar, "0");
}

// Of activities 1, 2 and 3, only the principal one (2) gets obiect_principal = 1. The other two
// stay NULL, and loading reads the principal id back.
TEST_F(EdgeCases, OnlyThePrincipalActivityLoadsAsPrincipal)
{
    CPersoanaJuridicaRecord p;
    p.denumire = "Trei activitati";
    p.activitati = {1, 2, 3};
    p.id_activitate_principala = 2;
    ASSERT_EQ(db_.InsertPersoanaJuridica(&p, 0), 1) << Shown();
    const std::string id = std::to_string(p.id);
    // Each row is shown as "activity:flag", with NULL written out, in activity order.
    EXPECT_EQ(Sql("select string_agg(id_tip_obiect_activitate || ':' || coalesce(obiect_principal::text, 'NULL'), ',' "
                  "order by id_tip_obiect_activitate) from tip_persoana_fj_oa where id_tip_persoana_fj = " + id),
              "1:NULL,2:1,3:NULL");
    CPersoanaJuridicaRecord loaded;
    loaded.id = p.id;
    ASSERT_EQ(db_.LoadPersoanaJuridica(&loaded), 1);
    EXPECT_EQ(loaded.id_activitate_principala, 2);

    // An update with no activities leaves the stored ones; with some it replaces them.
    CPersoanaJuridicaRecord none = loaded;
    // An empty list leaves all three stored links in place.
    none.activitati.clear();
    ASSERT_EQ(db_.UpdatePersoanaJuridica(&none), 1) << Shown();
    EXPECT_EQ(SqlInt("select count(*) from tip_persoana_fj_oa where id_tip_persoana_fj = " + id), 3);
    CPersoanaJuridicaRecord one = loaded;
    // A non-empty list removes links 1 to 3 and keeps only activity 4.
    one.activitati = {4};
    one.id_activitate_principala = 4;
    ASSERT_EQ(db_.UpdatePersoanaJuridica(&one), 1) << Shown();
    EXPECT_EQ(Sql("select string_agg(id_tip_obiect_activitate::text, ',') from tip_persoana_fj_oa where id_tip_persoana_fj = " + id), "4");
}

// Activity 99999 is not in the table, so its link fails after links 1 and 2 were written. The
// insert returns 0 with one message, and both counts are unchanged, so the person row and the
// earlier links were rolled back.
TEST_F(EdgeCases, AFailingActivityRollsBackThePersonAndTheActivitiesBeforeIt)
{
    const int persons = SqlInt("select count(*) from tip_persoana_fj");
    const int activities = SqlInt("select count(*) from tip_persoana_fj_oa");
    CPersoanaJuridicaRecord p;
    p.denumire = "Activitate inexistenta";
    p.activitati = {1, 2, 99999};
    ASSERT_EQ(db_.InsertPersoanaJuridica(&p, 0), 0);
    EXPECT_EQ(messages_.Shown().size(), 1u) << Shown();
    EXPECT_EQ(SqlInt("select count(*) from tip_persoana_fj"), persons);
    EXPECT_EQ(SqlInt("select count(*) from tip_persoana_fj_oa"), activities);
}

TEST_F(EdgeCases, DepotLinksAreRewrittenAndAFailingLinkRollsBackTheDepot)
{
    // The depot record holds machine ids as unsigned. SaveMachine returns 0 on failure, which
    // would then make the depot save fail.
    const unsigned m1 = static_cast<unsigned>(SaveMachine());
    const unsigned m2 = static_cast<unsigned>(SaveMachine());
    const int depot = SaveDepot({m1, m2});
    ASSERT_GT(depot, 0) << Shown();
    const std::string links = "select count(*) from tip_gestiune_x_utilaj where id_tip_gestiune = " + std::to_string(depot);
    EXPECT_EQ(SqlInt(links), 2);
    // Saving the same depot with no machines removes both of its links.
    ASSERT_EQ(SaveDepot({}, depot), depot) << Shown();
    EXPECT_EQ(SqlInt(links), 0);

    const int depots = SqlInt("select count(*) from tip_gestiune");
    // Machine 99999 is not in the table, so the link fails. The depot count stays the same and one
    // message is shown.
    EXPECT_EQ(SaveDepot({m1, 99999}), 0);
    EXPECT_EQ(SqlInt("select count(*) from tip_gestiune"), depots);
    EXPECT_EQ(messages_.Shown().size(), 1u) << Shown();
}

// The agent's row in the persons list shows the fiscal attribute and number joined ("RO12345678")
// and gets its own back colour, while person 1 stays white.
TEST_F(EdgeCases, ListLoaderShowsTheAgentFiscalCodeRangesAndNullDates)
{
    MemoryList persons;
    CCriteriaList legal;
    legal.Add("tip_persoana", 0, "=");
    ASSERT_EQ(db_.FillList(&persons, legal, 131, nullptr, -1), 1) << Shown();
    const int agentRow = persons.FindRowByData(kAgentId);
    ASSERT_GE(agentRow, 0);
    EXPECT_EQ(persons.rows[agentRow].cells[1], "RO12345678");
    EXPECT_EQ(persons.rows[agentRow].backColor, 0xCAFFCAu);
    EXPECT_EQ(persons.rows[persons.FindRowByData(1)].backColor, 0xFFFFFFu);

    // Two notes of series LST: one with a range from 10 to 15, and one with numar_la 0 and a NULL
    // date.
    Sql("insert into avize_insotire (serie, numar, numar_la, data) values "
        "('LST', 10, 15, '2026-03-05 10:20'), ('LST', 20, 0, null)");
    CCriteriaList serie;
    serie.Add("serie", std::string("LST"), "=");
    MemoryList notes;
    MemoryText counter;
    // The counter control receives the number of rows as text.
    ASSERT_EQ(db_.FillList(&notes, serie, 173, &counter, -1), 1) << Shown();
    EXPECT_EQ(counter.text, "2");
    // A numar_la of 0 shows only the number, and a NULL date shows as an empty cell. Dates show as
    // dd/mm/yyyy in a column typed Date.
    EXPECT_EQ(notes.Column(1), (std::vector<std::string>{"10 - 15", "20"}));
    EXPECT_EQ(notes.Column(2), (std::vector<std::string>{"05/03/2026", ""}));
    EXPECT_EQ(notes.columnTypes.at(2), ListColumnType::Date);

    // The day filter ignores the time of day; a day without notes finds none.
    CCriteriaList day;
    day.Add("serie", std::string("LST"), "=");
    // A filter at 23:59 on 5 March still finds the note stamped 10:20 that day.
    day.Add("data", DateTime(2026, 3, 5, 23, 59), "=");
    ASSERT_EQ(db_.FillList(&notes, day, 173, &counter, -1), 1) << Shown();
    EXPECT_EQ(notes.Column(1), std::vector<std::string>{"10 - 15"});
    // Reset drops the series criterion, so the 6 March filter searches every note in the database
    // and relies on none being dated that day.
    day.Reset();
    day.Add("data", DateTime(2026, 3, 6), "=");
    ASSERT_EQ(db_.FillList(&notes, day, 173, &counter, -1), 1) << Shown();
    EXPECT_TRUE(notes.rows.empty());
    EXPECT_EQ(counter.text, "0");

    // A one-row refresh re-reads only the modified note.
    ASSERT_EQ(db_.FillList(&notes, serie, 173, &counter, -1), 1);
    // Both notes change in the database, but passing row 1's id refreshes only that row. It shows
    // 21, while row 0 keeps "10 - 15" instead of 11.
    const int id = notes.rows[1].data;
    Sql("update avize_insotire set numar = 21 where id = " + std::to_string(id));
    Sql("update avize_insotire set numar = 11 where id = " + std::to_string(notes.rows[0].data));
    ASSERT_EQ(db_.FillList(&notes, serie, 173, &counter, id), 1) << Shown();
    EXPECT_EQ(notes.Column(1), (std::vector<std::string>{"10 - 15", "21"}));
    EXPECT_EQ(counter.text, "2");
}

// A backslash and a % typed by the user match only themselves, while _ still matches any one
// character. So "LEMN_BRAD" finds the names with a backslash, a blank and an X in that place.
TEST_F(EdgeCases, NameSearchFindsWhatWasTypedBackslashIncluded)
{
    const std::vector<std::string> names = {"SC LEMN\\BRAD SRL", "SC LEMN BRAD SRL", "SC LEMNXBRAD SRL",
                                            "SC 100% LEMN SRL"};
    std::map<std::string, int> ids;
    for (const std::string& name : names) {
        CPersoanaJuridicaRecord person;
        person.denumire = name;
        person.cf_atribut = "RO";
        // ids.size() is 0 to 3 at each pass, so the persons get fiscal numbers 5000 to 5003.
        person.cf_cnp_numar = std::to_string(5000 + ids.size());
        ASSERT_EQ(db_.InsertPersoanaJuridica(&person, 0), 1) << Shown();
        ids[name] = person.id;
    }
    const struct {
        const char* typed;
        std::vector<std::string> found;
    } cases[] = {
        {"\\", {"SC LEMN\\BRAD SRL"}},
        {"LEMN\\B", {"SC LEMN\\BRAD SRL"}},
        {"LEMN_BRAD", {"SC LEMN\\BRAD SRL", "SC LEMN BRAD SRL", "SC LEMNXBRAD SRL"}},
        {"100%", {"SC 100% LEMN SRL"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        CCriteriaList criteria;
        criteria.Add("tip_persoana", 0, "=");
        criteria.Add("denumire", std::string(c.typed), "LIKE");
        MemoryList persons;
        ASSERT_EQ(db_.FillList(&persons, criteria, 131, nullptr, -1), 1) << Shown();
        std::vector<std::string> found;
        // The map yields names in sorted order, so the expected names are sorted before the two
        // lists are compared.
        for (const auto& [name, id] : ids)
            if (persons.FindRowByData(id) >= 0)
                found.push_back(name);
        std::vector<std::string> expected = c.found;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected);
    }
}

TEST_F(EdgeCases, ListLoaderReadsEveryNoteAcrossFetchBlocks)
{
    // 1 203 notes cross the blocks the rows are fetched in: ranges, NULL dates, series with
    // Romanian letters and one series far longer than any buffer kept for it.
    const std::string longSeries = [] {
        std::string s;
        for (int k = 0; k < 20000; ++k)
            s += "ș";
        return s;
    }();
    // Series cycle through g % 41, and g = 600 gets a series of 20000 "ș" characters (two bytes
    // each in UTF-8). Every fourth note is a range ending 3 higher, every ninth has a NULL date,
    // and the others are dated 5 hours apart from 1 February.
    Sql("insert into avize_insotire (serie, numar, numar_la, data) select "
        "case when g = 600 then repeat('ș', 20000) else 'BLȘ' || (g % 41) end, 100000 + g, "
        "case when g % 4 = 0 then 100000 + g + 3 else 0 end, "
        "case when g % 9 = 0 then null else timestamp '2026-02-01' + g * interval '5 hours' end "
        "from generate_series(1, 1203) g");
    CCriteriaList notes;
    // Each note here has numar = 100000 + g with g from 1, so this filter selects them, and the
    // earlier notes 10 and 20 stay out.
    notes.Add("numar", 100000, ">");
    MemoryList list;
    MemoryText counter;
    ASSERT_EQ(db_.FillList(&list, notes, 173, &counter, -1), 1) << Shown();
    ASSERT_EQ(list.rows.size(), 1203u);
    EXPECT_EQ(counter.text, "1203");
    std::vector<int> seen;
    for (const MemoryRow& row : list.rows) {
        // The row order is not fixed, so g is recovered from the shown number and the expected
        // cells are rebuilt from it.
        const int number = std::stoi(row.cells.at(1));
        const int g = number - 100000;
        std::string range = std::to_string(number);
        if (g % 4 == 0)
            range += " - " + std::to_string(number + 3);
        // g * 5 hours is cut to whole days by integer division. For example g = 7 gives 35 hours,
        // so 1 day is added and the note shows 02/02/2026.
        const DateTime date = DateTime(2026, 2, 1).AddDays((g * 5) / 24);  // only the day is shown
        const std::vector<std::string> expected = {g == 600 ? longSeries : "BLȘ" + std::to_string(g % 41), range,
                                                   g % 9 == 0 ? "" : date.Format("%d/%m/%Y")};
        EXPECT_EQ(row.cells, expected) << g;
        EXPECT_GT(row.data, 0);
        seen.push_back(g);
    }
    // Once sorted, no value repeats and the first is 1, so no note was read twice across the fetch
    // blocks.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen.front(), 1);
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
}

TEST_F(EdgeCases, SortimentGroupAndFirewood)
{
    // A sortiment in the group gives 1, one outside it gives 0, and an unknown sortiment id also
    // gives 0.
    EXPECT_EQ(db_.IsSortimentInGroup(117, 59), 1);
    EXPECT_EQ(db_.IsSortimentInGroup(103, 59), 0);
    EXPECT_EQ(db_.IsSortimentInGroup(999999, 59), 0);

    MemoryCombo combo;
    // With these arguments the combo holds exactly the w_tip_sortiment rows whose id1 is 2: the
    // counts match, and each item's id3 row has id1 = 2.
    ASSERT_EQ(db_.FillSortimentComboByGroups(&combo, 0, 1, 0), 1);
    ASSERT_FALSE(combo.items.empty());
    EXPECT_EQ(SqlInt("select count(*) from w_tip_sortiment where id1 = 2"), static_cast<int>(combo.items.size()));
    for (const int id : combo.Ids())
        EXPECT_EQ(SqlInt("select id1 from w_tip_sortiment where id3 = " + std::to_string(id)), 2);
    EXPECT_TRUE(messages_.Shown().empty()) << Shown();
}

// A series with a quote, bound as a value, matches its own row. The same quote followed by an OR
// clause is matched as plain text and finds nothing. A query that cannot run returns -1 without
// any message.
TEST_F(EdgeCases, CountQueryBindsTypedSeriesAndFailsSilently)
{
    CSerieAvizRecord series;
    series.serie = "O'B";
    series.numar_inceput = 1;
    series.numar_sfarsit = 50;
    series.id_persoana = kAgentId;
    ASSERT_EQ(db_.SaveSerieAviz(&series), 1) << Shown();
    const std::string sql =
        "select count(*) from AVIZE_INSOTIRE_SERII where serie = :serie and numar_inceput <= :nr and numar_sfarsit >= :nr_la";
    // The saved series runs from 1 to 50, so number 7 lies inside it and the count is 1.
    EXPECT_EQ(db_.SelectCount(sql, {{"serie", std::string("O'B")}, {"nr", 7}, {"nr_la", 7}}), 1);
    EXPECT_EQ(db_.SelectCount(sql, {{"serie", std::string("O'B' or '1'='1")}, {"nr", 7}, {"nr_la", 7}}), 0);
    EXPECT_EQ(db_.SelectCount("select count(*) fromm nimic"), -1);
    EXPECT_TRUE(messages_.Shown().empty()) << Shown();
}

TEST_F(EdgeCases, FillersReadAliasesAndFilterByOwner)
{
    MemoryCombo combo;
    // The display column is an expression with an alias, and its text for county 1 reads "AB -
    // Alba".
    ASSERT_EQ(db_.FillCombo(&combo, "Tip_Judet", "cod + ' - ' + denumire as afisat", "ID"), 1) << Shown();
    ASSERT_FALSE(combo.items.empty());
    EXPECT_EQ(combo.items.front().id, 1);
    EXPECT_EQ(combo.items.front().texts, std::vector<std::string>{"AB - Alba"});

    Sql("insert into fise_proprietate (nr_cadastral, id_tip_persoana_fj1, id_tip_persoana_fj) values "
        "('CAD-AGENT', 1, " + std::to_string(kAgentId) + "), ('CAD-ALTUL', 1, 2)");
    // The last argument keeps only rows owned by the agent, so just CAD-AGENT remains. The variant
    // without a filter returns both rows.
    ASSERT_EQ(db_.FillComboTwoColumns(&combo, "W_Fise_proprietate_combo", "proprietar", "nr_cadastral", "ID", 1), 1);
    EXPECT_EQ(combo.Texts(1), std::vector<std::string>{"CAD-AGENT"});
    EXPECT_EQ(combo.Texts(0), std::vector<std::string>{"AGENTUL DE IMPORT"});
    ASSERT_EQ(db_.FillComboTwoColumnsNoFilter(&combo, "W_Fise_proprietate_combo", "proprietar", "nr_cadastral", "ID"), 1);
    EXPECT_EQ(combo.items.size(), 2u);

    // Parent values bind under the parent's name, then COND1 and NCOND1 from the choice.
    ReportParameterArray parameters;
    ReportParameter parent;
    parent.id = 7;
    parent.denumire = "id_judet";
    parent.nume_parametru = "Judet";
    parameters.Add(parent);
    // The values {5} give id_judet = 5 with COND1 = 1 and NCOND1 = 0, so 5 + 10 = 15. The values
    // {0} give id_judet = 0 with COND1 = 0 and NCOND1 = 1, so 20. The combo always starts with an
    // item of id 0.
    const std::string dependent = "select id, denumire from tip_judet where id = :id_judet + :COND1 * 10 + :NCOND1 * 20";
    ASSERT_EQ(db_.FillDependentParameterCombo(dependent, &parameters, {7}, {5}, &combo), 1) << Shown();
    EXPECT_EQ(combo.Ids(), (std::vector<int>{0, 15}));
    ASSERT_EQ(db_.FillDependentParameterCombo(dependent, &parameters, {7}, {0}, &combo), 1) << Shown();
    EXPECT_EQ(combo.Ids(), (std::vector<int>{0, 20}));
    EXPECT_TRUE(messages_.Shown().empty()) << Shown();
}

// Reports 902 and 903 have an empty or NULL code and are left out of the list. Parameters load by
// ordine, not by id, so 9011 (ordine 1) comes before 9012.
TEST_F(EdgeCases, ReportCatalogueSkipsReportsWithoutCodeAndReadsParametersInOrder)
{
    Sql("insert into raport (id, nume_raport, cod, id_tip_raport) values "
        "(901, 'Cu cod', 'R901', 77), (902, 'Fara cod', '', 77), (903, 'Cod NULL', null, 77)");
    Sql("insert into parametru (id, id_raport, denumire, id_tip_parametru, nume_parametru, ordine, tabela, default_param, sql, depinde_de) values "
        "(9012, 901, 'id_judet', 6, 'Judet', 2, 'Tip_Judet', '', '', ''), "
        "(9011, 901, 'data', 1, 'Data', 1, '', '5', '', '')");
    MemoryList list;
    ASSERT_EQ(db_.FillReportList(&list, 77), 1) << Shown();
    ASSERT_EQ(list.rows.size(), 1u);
    EXPECT_EQ(list.rows[0].cells[0], "Cu cod");
    EXPECT_EQ(list.rows[0].data, 901);

    ReportParameterArray parameters;
    ASSERT_EQ(db_.LoadReportParameters(901, &parameters), 1) << Shown();
    ASSERT_EQ(parameters.items.size(), 2u);
    EXPECT_EQ(parameters.items[0].id, 9011);
    EXPECT_EQ(parameters.items[0].default_param, "5");
    EXPECT_EQ(parameters.items[1].denumire, "id_judet");
    EXPECT_EQ(parameters.items[1].id_tip_parametru, 6);
    EXPECT_EQ(parameters.items[1].tabela, "Tip_Judet");

    // The new default is written as the text "12". GetScalarString binds 901 to :id and reads the
    // named column.
    ASSERT_EQ(db_.SaveParameterDefault(9012, 12), 1) << Shown();
    EXPECT_EQ(Sql("select default_param from parametru where id = 9012"), "12");
    EXPECT_EQ(db_.GetScalarString("select cod from Raport where id=:id", "cod", 901), "R901");
    EXPECT_TRUE(messages_.Shown().empty()) << Shown();
}

// The note sets no depot, QEL number, act type, act number or act date. All five columns must be
// NULL, which the query shows as "N".
TEST_F(EdgeCases, TransportNoteSendsNullForWhatWasNotChosen)
{
    CAvizRecord note;
    note.serie = "NUL";
    note.numar = 1;
    note.data = DateTime(2026, 3, 5);
    note.id_tip_persoana_fj_e = kAgentId;
    note.id_tip_persoana_fj_d = kAgentId;
    ASSERT_EQ(db_.SaveAviz(&note), 1) << Shown();
    EXPECT_EQ(Sql("select concat_ws(',', coalesce(id_tip_gestiune_e::text, 'N'), coalesce(numar_qel::text, 'N'), "
                  "coalesce(id_tip_aviz_act::text, 'N'), coalesce(numar_act::text, 'N'), coalesce(data_act::text, 'N')) "
                  "from avize_insotire where id = " + std::to_string(note.id)),
              "N,N,N,N,N");
}

// Connecting again while connected replaces the connection and makes it the default for
// recordsets. A failed connect returns 0, leaves db_ disconnected and shows one message. A later
// fill then fails with the communication message.
TEST_F(EdgeCases, ConnectReplacesTheConnectionAndAFailedConnectIsReported)
{
    ASSERT_EQ(db_.Connect(PgCluster::Get().SocketDir(), "qel_data_edges", "postgres", ""), 1);
    EXPECT_EQ(db_.IsConnected(), 1);
    // Recordsets opened without a connection of their own run on it.
    EXPECT_EQ(GetDefaultConnection(), &db_.GetConnection());
    CDbRecordset rs;
    ASSERT_EQ(rs.Open("select current_database() as name"), 1);
    EXPECT_EQ(rs.GetString("name"), "qel_data_edges");
    rs.Close();
    EXPECT_EQ(db_.Connect(PgCluster::Get().SocketDir(), "nu_exista_baza", "postgres", ""), 0);
    EXPECT_EQ(db_.IsConnected(), 0);
    ASSERT_EQ(messages_.Shown().size(), 1u);
    MemoryCombo combo;
    EXPECT_EQ(db_.FillCombo(&combo, "Tip_Judet", "Denumire", "ID"), 0);
    EXPECT_EQ(messages_.Shown().size(), 2u);
    EXPECT_EQ(messages_.Shown()[1].text, "Eroare de comunicatie.Conexiunea s-a intrerupt.");
}

// Uses its own database, qel_data_faults. Procedures broken here stay broken there for the rest of
// the run, and no other fixture connects to that database.
class FaultInjection : public AgentDbTest {
protected:
    void SetUp() override
    {
        AgentDbTest::SetUp();
        Use("qel_data_faults");
    }
    // Makes every overload of a procedure raise, keeping its signature.
    void Break(const std::string& procedure)
    {
        // For each overload found in pg_proc under that name, the function is recreated with its
        // own arguments and result type, and with a body that only raises "injected failure".
        Sql("do $$ declare f record; begin for f in select pg_get_function_arguments(p.oid) a, "
            "pg_get_function_result(p.oid) r from pg_proc p where p.proname = '" + procedure + "' loop "
            "execute format('create or replace function " + procedure + "(%s) returns %s language plpgsql as %L', "
            "f.a, f.r, 'begin raise exception ''injected failure''; end'); end loop; end $$");
    }
};

// A stored NIR with one line of one sortiment is the baseline. The later saves make the sortiment
// insert procedure raise an error partway through a document.
TEST_F(FaultInjection, AFailingLineRollsBackTheWholeDocument)
{
    CGestiuneRecord depot;
    depot.denumire = "Depozit";
    depot.id_tip = 1;
    depot.id_persoana = kAgentId;
    ASSERT_EQ(db_.SaveGestiune(&depot), 1) << Shown();
    CNirRecord stored;
    stored.numar = 1;
    stored.data = DateTime(2026, 1, 1);
    stored.id_tip_gestiune = depot.id;
    SpecieRow line;
    line.id = 100;
    SortimentRow s;
    s.id = 103;
    s.cantitate = 2;
    line.sortimente = {s};
    stored.lines = {line};
    ASSERT_EQ(db_.SaveNir(&stored), 1) << Shown();

    // Only the sortiment insert is broken, so a document fails once a line with sortiments is
    // written, while a document with no lines never calls it.
    Break("documente_intrare_specii_sort_insert");
    const int headers = SqlInt("select count(*) from documente_intrare");
    const int lines = SqlInt("select count(*) from documente_intrare_specii");

    CNirRecord fresh = stored;
    fresh.id = -1;
    fresh.numar = 2;
    SpecieRow second = line;
    second.id = 110;
    fresh.lines = {line, second};
    // The new NIR fails with one message that carries the server's error text. The header and line
    // counts are unchanged, so the header and the first line were rolled back.
    EXPECT_EQ(db_.SaveNir(&fresh), 0);
    EXPECT_EQ(messages_.Shown().size(), 1u) << Shown();
    EXPECT_NE(messages_.Shown().back().text.find("injected failure"), std::string::npos) << Shown();
    EXPECT_EQ(SqlInt("select count(*) from documente_intrare"), headers);
    EXPECT_EQ(SqlInt("select count(*) from documente_intrare_specii"), lines);

    CNirRecord update = stored;
    update.numar = 99;
    update.lines = {second};
    EXPECT_EQ(db_.SaveNir(&update), 0);
    CNirRecord reloaded;
    reloaded.id = stored.id;
    ASSERT_EQ(db_.LoadNir(&reloaded), 1);
    EXPECT_EQ(reloaded.numar, 1);
    ASSERT_EQ(reloaded.lines.size(), 1u);
    EXPECT_EQ(reloaded.lines[0].id, 100);
    EXPECT_EQ(reloaded.lines[0].sortimente.size(), 1u);

    // The connection is usable again: no transaction was left open.
    CNirRecord plain = stored;
    // A new NIR with no lines avoids the broken procedure. Its success and the header count going
    // up by one show the connection is not stuck in a failed transaction.
    plain.id = -1;
    plain.numar = 3;
    plain.lines.clear();
    EXPECT_EQ(db_.SaveNir(&plain), 1) << Shown();
    EXPECT_EQ(SqlInt("select count(*) from documente_intrare"), headers + 1);
}

// The address returned by the procedure is trimmed of blanks on both sides. Once the procedure
// raises an error, GetServerIp returns 0, leaves the address unchanged and shows one message.
TEST_F(FaultInjection, ServerAddressComesWithoutSurroundingBlanks)
{
    Sql("create or replace function getserverip(inout ret varchar) language sql as $$ select '  10.1.2.3  '::varchar $$");
    std::string address = "unchanged";
    ASSERT_EQ(db_.GetServerIp(address), 1) << Shown();
    EXPECT_EQ(address, "10.1.2.3");
    Break("getserverip");
    address = "unchanged";
    EXPECT_EQ(db_.GetServerIp(address), 0);
    EXPECT_EQ(address, "unchanged");
    EXPECT_EQ(messages_.Shown().size(), 1u);
}

// Fixture on the qel_data_export database.
class ExportHistory : public AgentDbTest {
protected:
    void SetUp() override
    {
        AgentDbTest::SetUp();
        Use("qel_data_export");
    }
};

// An empty history gives no rows, a finished list and NoExport carrying the current time.
TEST_F(ExportHistory, ListPackageFileAndLastDate)
{
    MemoryList list;
    ASSERT_EQ(db_.FillExportHistory(&list), 1);
    EXPECT_TRUE(list.rows.empty());
    EXPECT_EQ(list.finished, 1);
    // One minute earlier (1/24/60 of a day), which allows for a clock difference between this
    // process and the server.
    const DateTime before = DateTime::Now().AddDays(-1.0 / 24 / 60);
    LastExportDate last = db_.GetLastExportDate();
    EXPECT_EQ(last.status, LastExportDate::Status::NoExport);
    EXPECT_GE(last.date, before);

    // '\x00ff10' is bytea hex for the three bytes 00 ff 10. The second row has no package but the
    // later date, and it is the one the last export date reports.
    Sql("insert into export_history (data, blob) values ('2026-01-02 03:04:05', '\\x00ff10'), "
        "('2026-02-01 10:00:00', null)");
    const int first = SqlInt("select id from export_history where data = '2026-01-02 03:04:05'");
    const int empty = SqlInt("select id from export_history where blob is null");
    ASSERT_EQ(db_.FillExportHistory(&list), 1);
    ASSERT_EQ(list.rows.size(), 2u);
    const int row = list.FindRowByData(first);
    ASSERT_GE(row, 0);
    // The export time shows as dd.mm.yyyy.hh.mm.ss.
    EXPECT_EQ(list.rows[row].cells[0], "02.01.2026.03.04.05");

    last = db_.GetLastExportDate();
    EXPECT_EQ(last.status, LastExportDate::Status::Found);
    EXPECT_EQ(last.date, DateTime(2026, 2, 1, 10, 0, 0));

    const std::filesystem::path file = logFolder_ / "pachet.trvp";
    ASSERT_EQ(db_.SaveExportToFile(first, file.string()), 1);
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(bytes.str(), std::string("\x00\xff\x10", 3));

    // A NULL package writes an empty file and returns 1. An unknown id returns -1 and creates no
    // file. A folder that does not exist returns 0. None of these shows a message.
    ASSERT_EQ(db_.SaveExportToFile(empty, (logFolder_ / "gol.trvp").string()), 1);
    EXPECT_EQ(std::filesystem::file_size(logFolder_ / "gol.trvp"), 0u);
    EXPECT_EQ(db_.SaveExportToFile(999999, (logFolder_ / "lipsa.trvp").string()), -1);
    EXPECT_FALSE(std::filesystem::exists(logFolder_ / "lipsa.trvp"));
    EXPECT_EQ(db_.SaveExportToFile(first, (logFolder_ / "nu" / "exista" / "p.trvp").string()), 0);
    EXPECT_TRUE(messages_.Shown().empty()) << Shown();

    // After disconnecting, the last export date reports Failed and the count gives -1, still
    // without any message.
    db_.Disconnect();
    EXPECT_EQ(db_.GetLastExportDate().status, LastExportDate::Status::Failed);
    EXPECT_EQ(db_.SelectCount("select 1"), -1);
    EXPECT_TRUE(messages_.Shown().empty()) << Shown();
}

}  // namespace
}  // namespace tarvo::test
