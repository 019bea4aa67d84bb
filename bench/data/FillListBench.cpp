// Loading the transport-note register with 100 000 notes into a list, beside the raw fetch of
// the same view on the same connection: the difference is what the list loader adds.
#include "AgentDatabase.h"
#include "PgCluster.h"
#include "tests/qel/data/MemorySinks.h"

#include "common/db/DbRecordset.h"
#include "common/records/AppSettings.h"
#include "qel/data/AgentDataAccess.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

constexpr int kNotes = 100000;
constexpr const char* kDatabase = "qel_data_bench";

// One private cluster with one agent database holding kNotes transport notes, for the run.
struct BenchDatabase {
    // Both members are constructed before this body runs. The body then starts the cluster,
    // creates and fills the database, and only then connects. Members are destroyed in reverse
    // order, so db goes before cluster.
    BenchDatabase()
    {
        cluster.Start();
        tarvo::test::CreateAgentDatabase(kDatabase, false);
        // numar_la is g+5 on every tenth row and 0 otherwise (g=20 gives 25, g=21 gives 0), and
        // the dates step one minute apart.
        cluster.Psql(kDatabase,
                     "insert into avize_insotire (serie, numar, numar_la, data) "
                     "select 'BN', g, case when g % 10 = 0 then g + 5 else 0 end, "
                     "timestamp '2026-01-01' + g * interval '1 minute' from generate_series(1, " +
                         std::to_string(kNotes) + ") g");
        // The person id is set before Connect is called.
        theSettings.agentPersonId = 3;
        if (!db.Connect(cluster.SocketDir(), kDatabase, "postgres", ""))
            throw std::runtime_error("cannot connect to the benchmark database");
    }
    tarvo::test::PgCluster cluster;
    CAgentDataAccess db;
};

BenchDatabase& Database()
{
    // A function-local static builds the database on first use and shares it with both benchmarks
    // for the rest of the run.
    static BenchDatabase database;
    return database;
}

void BM_FillListTransportNotes(benchmark::State& state)
{
    CAgentDataAccess& db = Database().db;
    for (auto _ : state) {
        tarvo::test::MemoryList list;
        tarvo::test::MemoryText counter;
        // An iteration is marked failed both when FillList returns false and when it loads a row
        // count other than kNotes.
        if (!db.FillList(&list, CCriteriaList(), 173, &counter, -1) || list.rows.size() != kNotes)
            state.SkipWithError("the list did not load every note");
        benchmark::DoNotOptimize(list.rows.data());
    }
    state.SetItemsProcessed(state.iterations() * kNotes);
}
// A fixed five iterations keeps the run short, since each one loads every note.
BENCHMARK(BM_FillListTransportNotes)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RawFetchTransportNotes(benchmark::State& state)
{
    // The raw fetch uses the same connection as FillList, so the two timings differ only in the
    // loader's own work.
    CDbConnection& connection = Database().db.GetConnection();
    for (auto _ : state) {
        CDbRecordset rs;
        if (!rs.Open("select ID, SERIE, NUMAR, NUMAR_LA, DATA from W_AVIZE_INSOTIRE", &connection)) {
            state.SkipWithError("the query failed");
            break;
        }
        long rows = 0;
        for (; !rs.IsEOF(); rs.MoveNext(), ++rows) {
            benchmark::DoNotOptimize(rs.GetInt("ID"));
            benchmark::DoNotOptimize(rs.GetString("SERIE"));
            benchmark::DoNotOptimize(rs.GetString("NUMAR"));
            benchmark::DoNotOptimize(rs.GetString("NUMAR_LA"));
            benchmark::DoNotOptimize(rs.GetDateTime("DATA"));
        }
        // Rows are counted in the loop header, so the count equals the number of rows visited
        // before EOF.
        if (rows != kNotes)
            state.SkipWithError("the fetch did not read every note");
    }
    state.SetItemsProcessed(state.iterations() * kNotes);
}
BENCHMARK(BM_RawFetchTransportNotes)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
