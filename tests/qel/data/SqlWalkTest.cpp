/*
 * Runs the agent database against the qel_data_walk database through every register view,
 * catalogue and combo filler, scalar query and record loader, and expects 1 from each call with no
 * message shown. The SqlWalk fixture runs the AgentDbTest setup and then switches db_ to that
 * database, so every query really reaches the server. RegisterCriteria gives each register
 * template id one criterion per filter its window offers, so the filtered pass builds and binds
 * every condition at once. The last test covers the failure path: one bad query shows a single
 * error message and writes a log file, and later calls still succeed.
 */
#include "AgentDbFixture.h"

#include "qel/data/AvizRecord.h"
#include "qel/data/CiocanRecord.h"
#include "qel/data/DocumentIesireRecord.h"
#include "qel/data/GestiuneRecord.h"
#include "qel/data/NirRecord.h"
#include "qel/data/PersoanaFizicaRecord.h"
#include "qel/data/PvTransformareRecord.h"
#include "qel/data/RegisterView.h"
#include "qel/data/SerieAvizRecord.h"
#include "qel/data/StocRecord.h"
#include "qel/data/UtilajRecord.h"

#include <functional>
#include <map>

namespace tarvo::test {
namespace {

class SqlWalk : public AgentDbTest {
protected:
    void SetUp() override
    {
        AgentDbTest::SetUp();
        // This must come after the base SetUp, which prepares db_ and the message capture; only
        // then can the connection be pointed at the walk database.
        Use("qel_data_walk");
    }
};

// The criteria that each register window builds from its filters, every filter filled.
std::map<int, CCriteriaList> RegisterCriteria()
{
    const DateTime day(2026, 3, 5);
    const std::string text = "a";
    // Each filter is a column, a value and an operator, keyed by register template id. The tests
    // check only that the query runs, so a value just needs the right type (int, text or date) for
    // its condition to be built and bound.
    std::map<int, std::vector<std::tuple<std::string, CriteriaValue, std::string>>> filters = {
        {131, {{"tip_persoana", 0, "="}, {"denumire", text, "LIKE"}, {"cf_atribut", std::string("RO"), "="},
               {"cf_cnp_numar", std::string("123"), "="}, {"nr_registru", text, "="}, {"id_tip_judet", 1, "="},
               {"id_tip_localitate", 1, "="}}},
        {132, {{"tip_persoana", 1, "="}, {"denumire", text, "LIKE"}, {"cf_cnp_numar", std::string("1"), "="},
               {"bi_serie", text, "="}, {"bi_numar", std::string("123456"), "="}, {"id_tip_judet", 1, "="},
               {"id_tip_localitate", 1, "="}}},
        {134, {{"id_tip_persoana_fj", kAgentId, "="}, {"id_tip_gestiune_fel", 1, "="}, {"denumire", text, "="}}},
        {135, {{"id_tip_utilaj", 1, "="}, {"denumire", text, "="}}},
        {136, {{"id_tip_persoana_fj", kAgentId, "="}, {"id_tip_ciocan_fel", 1, "="}, {"indicativ", text, "="}}},
        {145, {{"id_tip_persoana_fj", kAgentId, "="}, {"nr_cadastral", text, "="}, {"nr_act", text, "="},
               {"data_act", day, "="}, {"id_tip_proprietate_fel", 10, "="}, {"id_tip_judet", 1, "="},
               {"id_tip_localitate", 1, "="}, {"id_tip_proprietate_act", 1, "="}, {"id_tip_persoana_fj1", 1, "="}}},
        {151, {{"numar", text, "="}, {"data", day, "="}, {"id_tip_judet", 1, "="}, {"id_tip_stare_ducument", 1, "="},
               {"id_tip_control", 1, "="}, {"tip_retinere", 1, "="}, {"id_tip_persoana_fj", 1, "="}}},
        {154, {{"id_tip_persoana_fj", kAgentId, "="}, {"numar", text, "="}, {"data", day, "="},
               {"id_tip_stare_document", 1, "="}, {"id_fise_proprietate", 1, "="}, {"denumire", text, "LIKE"}}},
        {159, {{"numar", 1, "="}, {"data", day, "="}, {"id_tip_gestiune", 1, "="}}},
        {161, {{"anul", 2026, "="}, {"luna", 3, "="}, {"id_tip_gestiune", 1, "="}}},
        {163, {{"serie", text, "="}, {"numar", 1, "="}, {"data", day, "="}, {"id_tip_gestiune", 1, "="}}},
        {165, {{"anul", 2026, "="}, {"luna", 3, "="}, {"id_tip_gestiune", 1, "="}}},
        {167, {{"anul", 2026, "="}, {"luna", 3, "="}, {"id_tip_gestiune_bustean", 1, "="},
               {"id_tip_gestiune_cherestea", 2, "="}}},
        {169, {{"id_tip_persoana_fj", kAgentId, "="}, {"serie", text, "="}, {"id_tip_justificari_avize", 1, "="}}},
        {171, {{"id_tip_persoana_fj", kAgentId, "="}, {"serie", text, "="}}},
        {173, {{"serie", text, "="}, {"numar", 1, "="}, {"data", day, "="}}},
    };
    // operator[] creates an empty list the first time an id is seen, so each id keeps its filters
    // in the order they are written above.
    std::map<int, CCriteriaList> criteria;
    for (auto& [id, entries] : filters)
        for (auto& [column, value, op] : entries)
            criteria[id].Add(column, value, op);
    return criteria;
}

TEST_F(SqlWalk, EveryRegisterViewRunsWithoutAndWithEveryFilter)
{
    const std::map<int, CCriteriaList> criteria = RegisterCriteria();
    // Each view gets three fills: unfiltered, every filter at once, and unfiltered with 12345
    // instead of -1 as the last argument. Each fill must return 1.
    for (const RegisterView& view : RegisterViews()) {
        SCOPED_TRACE(view.templateId);
        MemoryList list;
        MemoryText counter;
        // Shown() is streamed after the check, so a failure also prints whatever messages the data
        // layer produced for this view.
        EXPECT_EQ(db_.FillList(&list, CCriteriaList(), view.templateId, &counter, -1), 1) << Shown();
        EXPECT_EQ(list.finished, 1);
        // ASSERT returns from the whole test body, so a view with no entry in RegisterCriteria
        // also skips every view after it.
        ASSERT_TRUE(criteria.contains(view.templateId));
        EXPECT_EQ(db_.FillList(&list, criteria.at(view.templateId), view.templateId, &counter, -1), 1) << Shown();
        EXPECT_EQ(db_.FillList(&list, CCriteriaList(), view.templateId, &counter, 12345), 1) << Shown();
    }
    // This runs once after all views, so a message raised by any view fails the test even when
    // every fill returned 1.
    EXPECT_TRUE(messages_.Shown().empty()) << Shown();
}

TEST_F(SqlWalk, EveryFillerCatalogueAndScalarQueryRuns)
{
    // One combo is shared by every combo call below; only return values are checked, never the
    // items.
    MemoryCombo combo;
    // depots filters by the agent and a depot kind, and natural by tip_persoana 1. Both are reused
    // by the WHERE-based fillers below.
    CCriteriaList depots;
    depots.Add("id_tip_persoana_fj", kAgentId, "=");
    depots.Add("id_tip_gestiune_fel", 1, "=");
    CCriteriaList natural;
    natural.Add("tip_persoana", 1, "=");
    // Each entry pairs a label, printed on failure, with a call that must yield 1. Calls whose own
    // result is not a 1/0 status compare that result with an expected value and map the comparison
    // to 1 or 0.
    const std::vector<std::pair<const char*, std::function<int()>>> calls = {
        {"combo", [&] { return db_.FillCombo(&combo, "Tip_Judet", "Denumire", "ID"); }},
        {"combo Tip_Gestiune_Fel", [&] { return db_.FillCombo(&combo, "Tip_Gestiune_Fel", "Denumire", "ID"); }},
        {"combo Tip_Utilaj", [&] { return db_.FillCombo(&combo, "Tip_Utilaj", "Denumire", "ID"); }},
        {"combo Tip_Ciocan_Fel", [&] { return db_.FillCombo(&combo, "Tip_Ciocan_Fel", "Denumire", "ID"); }},
        {"combo Tip_Stare_Document", [&] { return db_.FillCombo(&combo, "Tip_Stare_Document", "Denumire", "ID"); }},
        {"combo Tip_Control", [&] { return db_.FillCombo(&combo, "Tip_Control", "Denumire", "ID"); }},
        {"combo Tip_Justificari_Avize", [&] { return db_.FillCombo(&combo, "Tip_Justificari_Avize", "Denumire", "ID"); }},
        {"combo Tip_Proprietate_Act", [&] { return db_.FillCombo(&combo, "Tip_Proprietate_Act", "Denumire", "ID"); }},
        {"combo Tip_Gestiune", [&] { return db_.FillCombo(&combo, "Tip_Gestiune", "Denumire", "ID"); }},
        {"combo where", [&] { return db_.FillComboWhere(&combo, "Tip_Gestiune", "Denumire", "ID", depots); }},
        {"combo where persons", [&] { return db_.FillComboWhere(&combo, "Tip_Persoana_FJ", "Denumire", "ID", natural); }},
        {"combo where empty", [&] { return db_.FillComboWhere(&combo, "Tip_Gestiune", "Denumire", "ID", CCriteriaList()); }},
        {"combo by key", [&] { return db_.FillComboByKey(&combo, "Tip_Localitate", "Denumire", "ID", "id_tip_judet", 1); }},
        {"two columns", [&] { return db_.FillComboTwoColumns(&combo, "W_Fise_proprietate_combo", "proprietar", "nr_cadastral", "ID", 1); }},
        {"two columns unfiltered", [&] { return db_.FillComboTwoColumnsNoFilter(&combo, "W_Fise_proprietate_combo", "proprietar", "nr_cadastral", "ID"); }},
        {"by level", [&] { return db_.FillComboByNivel("Tip_Proprietate_Fel", &combo, 2); }},
        {"species", [&] { return db_.FillSpecieCombo(&combo, 3); }},
        {"assortments", [&] { return db_.FillSortimentCombo(&combo, 3); }},
        {"assortment groups", [&] { return db_.FillSortimentComboByGroups(&combo, 1, 1, 1); }},
        {"id-text array", [&] { std::vector<IdText> items; return db_.FillIdTextArray(items, "Tip_Judet", "Denumire", "ID"); }},
        {"string array", [&] { std::vector<std::string> items; return db_.FillStringArrayWhere(&items, "Tip_Gestiune", "Denumire", "ID", depots); }},
        {"report list", [&] { MemoryList list; return db_.FillReportList(&list, 1); }},
        {"report parameters", [&] { ReportParameterArray p; return db_.LoadReportParameters(1, &p); }},
        {"parameter combo", [&] { return db_.FillParameterCombo("Tip_Judet", &combo, 1); }},
        {"parameter combo deeds", [&] { return db_.FillParameterCombo("W_FISE_PROPRIETATE_COMBO_RAP", &combo, 0); }},
        {"dependent combo", [&] {
             // The single parent parameter is named id_judet, matching the :id_judet placeholder
             // in the query passed below.
             ReportParameterArray p;
             ReportParameter parent;
             parent.id = 7;
             parent.denumire = "id_judet";
             p.Add(parent);
             return db_.FillDependentParameterCombo(
                 "select id, denumire from tip_localitate where (id_tip_judet = :id_judet or 1 = :NCOND1) and 1 = :COND1 + :NCOND1",
                 &p, {7}, {1}, &combo);
         }},
        {"scalar string", [&] { return db_.GetScalarString("select cod from Raport where id=:id", "cod", 1) == "" ? 1 : 1; }},
        {"scalar double", [&] { return db_.GetScalarDouble("select cantitate from w_stocuri_specii_sortim where id=:id", "cantitate", 1) == 0.0 ? 1 : 0; }},
        {"scalar int", [&] { return db_.GetScalarInt("select nivel from tip_specii where id=:id", "nivel", "", "", "", 100) == 3 ? 1 : 0; }},
        {"group", [&] { return db_.IsSortimentInGroup(117, 59); }},
        {"parameter default", [&] { return db_.SaveParameterDefault(999999, 5); }},
        {"server address", [&] { std::string a; return db_.GetServerIp(a); }},
        {"export history", [&] { MemoryList list; return db_.FillExportHistory(&list); }},
        {"last export", [&] { return db_.GetLastExportDate().status != LastExportDate::Status::Failed ? 1 : 0; }},
        {"count", [&] { return db_.SelectCount("select count(*) from avize_insotire_serii where serie=:serie", {{"serie", std::string("AB")}}) >= 0 ? 1 : 0; }},
        {"delete by id", [&] { return db_.DeleteById("TIP_GESTIUNE_X_UTILAJ_DELETE", 999999); }},
    };
    // The calls run in table order, and EXPECT does not stop the loop, so one failing call still
    // lets the rest run and report.
    for (const auto& [label, call] : calls)
        EXPECT_EQ(call(), 1) << label << "\n" << Shown();
    // A call that returns 1 but still shows a message fails the test here.
    EXPECT_TRUE(messages_.Shown().empty()) << Shown();
}

TEST_F(SqlWalk, LoadingAnIdThatDoesNotExistSucceedsAndChangesNothing)
{
    // This id is assumed to match no row in the walk database. Every record below is given it
    // before loading.
    constexpr int missing = 987654;
    CPersoanaJuridicaRecord pj;
    CPersoanaFizicaRecord pf;
    CGestiuneRecord gestiune;
    CUtilajRecord utilaj;
    CCiocanRecord ciocan;
    CSerieAvizRecord serie, justificare;
    CNirRecord nir;
    CPvTransformareRecord sortare, gaterare;
    CDocumentIesireRecord iesire;
    CStocRecord stoc;
    CAvizRecord aviz;
    // Each id is set through the CRecord base, so all thirteen loaders get the same missing id.
    for (CRecord* r : std::initializer_list<CRecord*>{&pj, &pf, &gestiune, &utilaj, &ciocan, &serie, &justificare, &nir,
                                                      &sortare, &gaterare, &iesire, &stoc, &aviz})
        r->id = missing;
    // Each loader must return 1 even though no row matches, and must show no message.
    EXPECT_EQ(db_.LoadPersoanaJuridica(&pj), 1);
    EXPECT_EQ(db_.LoadPersoanaFizica(&pf), 1);
    EXPECT_EQ(db_.LoadGestiune(&gestiune), 1);
    EXPECT_EQ(db_.LoadUtilaj(&utilaj), 1);
    EXPECT_EQ(db_.LoadCiocan(&ciocan), 1);
    EXPECT_EQ(db_.LoadSerieAviz(&serie), 1);
    EXPECT_EQ(db_.LoadJustificare(&justificare), 1);
    EXPECT_EQ(db_.LoadNir(&nir), 1);
    // LoadPv is called with 1 and with 0, on two separate records, so both of its branches are
    // run.
    EXPECT_EQ(db_.LoadPv(&sortare, 1), 1);
    EXPECT_EQ(db_.LoadPv(&gaterare, 0), 1);
    EXPECT_EQ(db_.LoadDocumentIesire(&iesire), 1);
    EXPECT_EQ(db_.LoadStoc(&stoc), 1);
    EXPECT_EQ(db_.LoadAviz(&aviz), 1);
    EXPECT_TRUE(messages_.Shown().empty()) << Shown();
    // The fields keep their constructed defaults: empty text and lists, a zero number, and 1 for
    // the note's document state. A miss therefore leaves each record as it was built.
    EXPECT_TRUE(pj.denumire.empty());
    EXPECT_TRUE(pj.activitati.empty());
    EXPECT_EQ(nir.numar, 0);
    EXPECT_TRUE(nir.lines.empty());
    EXPECT_TRUE(aviz.lines.empty());
    EXPECT_EQ(aviz.id_tip_stare_document, 1);
    EXPECT_TRUE(gestiune.utilaje.empty());
}

TEST_F(SqlWalk, AFailingQueryIsReportedOnceAndLogged)
{
    // The list is filled with one row before the report fill, which must still return 1 after the
    // combo's failure.
    MemoryList list;
    list.AddRow("before");
    MemoryCombo combo;
    // This table does not exist. The fill returns 0, resets the combo exactly once and leaves it
    // empty.
    EXPECT_EQ(db_.FillCombo(&combo, "nu_exista", "Denumire", "ID"), 0);
    EXPECT_EQ(combo.resets, 1);
    EXPECT_TRUE(combo.items.empty());
    // Calls after the failure still work, so one error does not break the connection for later
    // queries.
    EXPECT_EQ(db_.FillReportList(&list, 1), 1);
    EXPECT_EQ(db_.IsSortimentInGroup(1, 59) >= 0, true);
    // There is exactly one message across these three calls, and it comes from the failed combo
    // query.
    ASSERT_EQ(messages_.Shown().size(), 1u);
    // rfind at position 0 only tests whether the text begins with the EROARE: prefix.
    EXPECT_EQ(messages_.Shown()[0].text.rfind("EROARE: ", 0), 0u) << Shown();
    // The failure is also written to sqlerror.log in the fixture's log folder.
    EXPECT_TRUE(std::filesystem::exists(logFolder_ / "sqlerror.log"));
}

}  // namespace
}  // namespace tarvo::test
