// Lists, combos and lookups show their rows in the order they were entered, also after rows were
// saved again: PostgreSQL returns an updated row after the others, and a text without an ORDER BY
// of its own gets its rows in whatever order the plan gives.
#include "AgentDbFixture.h"

#include "qel/data/GestiuneRecord.h"
#include "qel/data/RegisterView.h"

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>

namespace tarvo::test {
namespace {

// Every register table gets this many rows at least, copies of the demo agent's.
constexpr int kRowsPerRegister = 20000;

// Makes every register table of the demo database hold many rows, then saves some of them again
// as the editors do (the first row among them) and lets the server count them for its plans.
std::string ManyRowsSavedAgain()
{
    return R"SQL(
do $$
declare
    t text;
    cols text;
    n bigint;
begin
    -- The demo agent has no retention report.
    insert into pv_retinere_confiscare (numar, data, tip_retinere) values ('1', '2026-11-03', 1);
    foreach t in array array['tip_persoana_fj', 'tip_gestiune', 'tip_utilaj_date', 'tip_ciocan',
                             'fise_proprietate', 'pv_retinere_confiscare', 'qel',
                             'documente_intrare', 'pv_sortare', 'documente_iesire', 'stocuri',
                             'pv_transformare', 'avize_insotire_justificari',
                             'avize_insotire_serii', 'avize_insotire'] loop
        select string_agg(quote_ident(column_name), ', ' order by ordinal_position) into cols
          from information_schema.columns
         where table_schema = 'public' and table_name = t and column_name <> 'id'
           and is_generated = 'NEVER';
        execute format('select count(*) from %I', t) into n;
        execute format('insert into %1$I (%2$s) select %2$s from %1$I, generate_series(1, %3$s) '
                       'order by %1$I.id', t, cols, ceil()SQL" +
           std::to_string(kRowsPerRegister) + R"SQL(.0 / n)::int);
        execute format('update %1$I set id = id where id = (select min(id) from %1$I) or id %% 97 = 5', t);
    end loop;
end $$;
analyze;
)SQL";
}

// Plans that the server may choose for a list's query, each forced in turn.
struct Plan {
    const char* name;
    std::vector<const char*> settings;
};
const std::vector<Plan>& Plans()
{
    static const std::vector<Plan> plans = {
        {"as the server plans it", {}},
        {"parallel scans",
         {"set parallel_setup_cost = 0", "set parallel_tuple_cost = 0", "set min_parallel_table_scan_size = 0",
          "set max_parallel_workers_per_gather = 4"}},
        {"table scans and sorts", {"set enable_indexscan = off", "set enable_bitmapscan = off"}},
        {"index scans without sorts", {"set enable_sort = off"}},
    };
    return plans;
}

// A filter of each register that the clerk might type, matching many of the copied rows: the
// owner filter, a LIKE, a day, a range.
std::map<int, CCriteriaList> ManyRowFilters()
{
    std::map<int, std::vector<std::tuple<std::string, CriteriaValue, std::string>>> filters = {
        {131, {{"tip_persoana", 0, "="}, {"denumire", std::string("srl"), "LIKE"}}},
        {132, {{"tip_persoana", 1, "="}, {"denumire", std::string("ion"), "LIKE"}}},
        {134, {{"id_tip_persoana_fj", kAgentId, "="}, {"denumire", std::string("Depozit busteni Gura Humorului"), "="}}},
        {135, {{"id_tip_utilaj", 1, "="}}},
        {136, {{"id_tip_persoana_fj", kAgentId, "="}, {"id_tip_ciocan_fel", 1, "="}}},
        {145, {{"id_tip_persoana_fj", kAgentId, "="}, {"data_act", DateTime(2003, 4, 22), "="}}},
        {151, {{"numar", std::string("1"), "="}, {"data", DateTime(2026, 11, 3), "="}}},
        {154, {{"id_tip_persoana_fj", kAgentId, "="}, {"denumire", std::string("humor"), "LIKE"}}},
        {159, {{"numar", 1, "="}, {"data", DateTime(2026, 11, 20), "="}}},
        {161, {{"anul", 2026, "="}, {"luna", 11, "="}}},
        {163, {{"serie", std::string("bc"), "="}}},
        {165, {{"anul", 2026, "="}}},
        {167, {{"anul", 2026, "="}, {"luna", 11, "="}}},
        {169, {{"id_tip_persoana_fj", kAgentId, "="}, {"serie", std::string("SVAA"), "="}}},
        {171, {{"id_tip_persoana_fj", kAgentId, "="}}},
        {173, {{"serie", std::string("svaa"), "="}, {"numar", 2, ">="}}},
    };
    std::map<int, CCriteriaList> criteria;
    for (auto& [id, entries] : filters)
        for (auto& [column, value, op] : entries)
            criteria[id].Add(column, value, op);
    return criteria;
}

// The first of `ids` that does not come after the one before it, or "" when all ascend.
template <class Ids>
std::string FirstOutOfOrder(const Ids& ids)
{
    const auto at = std::adjacent_find(ids.begin(), ids.end(), [](int a, int b) { return a >= b; });
    if (at == ids.end())
        return "";
    return "id " + std::to_string(*std::next(at)) + " after " + std::to_string(*at) + " (row " +
           std::to_string(std::distance(ids.begin(), at) + 1) + ")";
}

// The row data (record ids) of a list, top to bottom.
std::vector<int> RowIds(const MemoryList& list)
{
    std::vector<int> ids;
    for (const MemoryRow& row : list.rows)
        ids.push_back(row.data);
    return ids;
}

class EntryOrderDb : public AgentDbTest {
protected:
    void SetUp() override
    {
        AgentDbTest::SetUp();
        Use("qel_data_entry_order", true);
        static const bool prepared = [this] {
            Sql(ManyRowsSavedAgain());
            return true;
        }();
        (void)prepared;
    }
    void TearDown() override
    {
        (void)db_.ExecuteSql("reset all");
        AgentDbTest::TearDown();
    }
};

TEST_F(EntryOrderDb, EveryRegisterListShowsItsRowsInEntryOrderWhateverThePlan)
{
    const std::map<int, CCriteriaList> filters = ManyRowFilters();
    for (const Plan& plan : Plans()) {
        SCOPED_TRACE(plan.name);
        ASSERT_EQ(db_.ExecuteSql("reset all"), 1) << Shown();
        for (const char* setting : plan.settings)
            ASSERT_EQ(db_.ExecuteSql(setting), 1) << Shown();
        for (const RegisterView& view : RegisterViews()) {
            SCOPED_TRACE(view.templateId);
            ASSERT_TRUE(filters.contains(view.templateId));
            for (const CCriteriaList& criteria : {CCriteriaList(), filters.at(view.templateId)}) {
                MemoryList list;
                MemoryText counter;
                ASSERT_EQ(db_.FillList(&list, criteria, view.templateId, &counter, -1), 1) << Shown();
                const std::vector<int> ids = RowIds(list);
                EXPECT_GT(ids.size(), criteria.size() == 0 ? std::size_t{kRowsPerRegister - 1} : std::size_t{100});
                EXPECT_EQ(FirstOutOfOrder(ids), "") << criteria.size() << " criteria";
            }
        }
    }
}

TEST_F(EntryOrderDb, CombosAndLookupsShowTheirRowsInEntryOrderAfterASave)
{
    // The clerk saves the first depot again, unchanged.
    CGestiuneRecord depot;
    depot.id = SqlInt("select min(id) from tip_gestiune");
    ASSERT_EQ(db_.LoadGestiune(&depot), 1) << Shown();
    ASSERT_EQ(db_.SaveGestiune(&depot), 1) << Shown();
    Sql("update tip_judet set denumire = denumire where id = (select min(id) from tip_judet);"
        "update raport set cod = cod where id = (select min(id) from raport where cod <> '');"
        "insert into export_history (data, blob) values ('2026-12-01', ''), ('2026-12-02', '');"
        "update export_history set data = data where id = (select min(id) from export_history);");

    CCriteriaList ownDepots;
    ownDepots.Add("id_tip_persoana_fj", kAgentId, "=");
    MemoryCombo combo;
    const std::vector<std::pair<const char*, std::function<std::vector<int>()>>> reads = {
        {"combo", [&] { db_.FillCombo(&combo, "Tip_Gestiune", "Denumire", "ID"); return combo.Ids(); }},
        {"combo where", [&] { db_.FillComboWhere(&combo, "Tip_Gestiune", "Denumire", "ID", ownDepots); return combo.Ids(); }},
        {"parameter combo, its empty entry first",
         [&] {
             db_.FillParameterCombo("Tip_Gestiune", &combo, 1);
             std::vector<int> ids = combo.Ids();
             EXPECT_EQ(ids.at(0), 0);
             ids.erase(ids.begin());
             return ids;
         }},
        {"id-text array",
         [&] {
             std::vector<IdText> items;
             db_.FillIdTextArray(items, "Tip_Judet", "Denumire", "ID");
             std::vector<int> ids;
             for (const IdText& item : items)
                 ids.push_back(item.id);
             return ids;
         }},
        {"report list",
         [&] {
             MemoryList list;
             db_.FillReportList(&list, SqlInt("select id_tip_raport from raport where cod <> '' order by id limit 1"));
             return RowIds(list);
         }},
        {"export history",
         [&] {
             MemoryList list;
             db_.FillExportHistory(&list);
             return RowIds(list);
         }},
    };
    for (const auto& [label, read] : reads) {
        SCOPED_TRACE(label);
        const std::vector<int> ids = read();
        EXPECT_GT(ids.size(), 1u);
        EXPECT_EQ(FirstOutOfOrder(ids), "");
    }

    // The rows of the depots read as strings come in the same order as their ids.
    std::vector<std::string> names;
    ASSERT_EQ(db_.FillStringArrayWhere(&names, "Tip_Gestiune", "Denumire", "ID", ownDepots), 1) << Shown();
    ASSERT_EQ(db_.FillComboWhere(&combo, "Tip_Gestiune", "Denumire", "ID", ownDepots), 1) << Shown();
    EXPECT_EQ(names, combo.Texts());
    EXPECT_TRUE(messages_.Shown().empty()) << Shown();
}

TEST_F(EntryOrderDb, AComboWhoseTextOrdersItsRowsKeepsThatOrder)
{
    MemoryCombo combo;
    const ReportParameterArray none;
    ASSERT_EQ(db_.FillDependentParameterCombo("select id, denumire from tip_judet order by id desc", &none, {}, {},
                                              &combo),
              1)
        << Shown();
    std::vector<int> ids = combo.Ids();
    ids.erase(ids.begin());  // the empty entry
    ASSERT_GT(ids.size(), 1u);
    EXPECT_EQ(FirstOutOfOrder(std::vector<int>(ids.rbegin(), ids.rend())), "");
}

}  // namespace
}  // namespace tarvo::test
