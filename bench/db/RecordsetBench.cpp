// Rows per second read through CDbRecordset from a 100 000-row table of 8 mixed columns, beside
// the same rows fetched raw by psql's COPY, on a private cluster started for the run.
#include "PgCluster.h"
#include "common/db/DbConnection.h"
#include "common/db/DbLibrary.h"
#include "common/db/DbRecordset.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <stdexcept>

namespace {

constexpr int kRows = 100000;
constexpr const char* kDatabase = "tarvo_bench";
constexpr const char* kQuery =
    "select id, serie, numar, cantitate, pret, data, stare, observatii from bench_rows";

tarvo::test::PgCluster& Cluster()
{
    static tarvo::test::PgCluster cluster;
    static const bool started = [] {
        cluster.Start();
        cluster.CreateDatabase(kDatabase);
        cluster.Psql(kDatabase,
            "create table bench_rows (id int primary key, serie varchar(10), numar int, cantitate float8, "
            "pret numeric(12,2), data timestamp, stare smallint, observatii varchar(200)); "
            "insert into bench_rows select i, 'TRV' || (i % 97), i * 3, i * 0.125, (i % 1000) * 1.5, "
            "timestamp '2024-01-01' + i * interval '1 minute', i % 5, 'Lemn de fag, ăâîșț, rândul ' || i "
            "from generate_series(1, " + std::to_string(kRows) + ") i; analyze bench_rows;");
        return true;
    }();
    (void)started;
    return cluster;
}

CDbConnection& Connection()
{
    static CDbConnection connection;
    if (!connection.IsOpen() && !connection.Open("postgres", "", Cluster().SocketDir(), kDatabase))
        throw std::runtime_error(connection.GetErrorCodeText());
    return connection;
}

void ReadThroughRecordset(benchmark::State& state)
{
    CDbConnection& db = Connection();
    SetErrorLogFile("", "");
    const bool whole = state.range(0) != 0;
    std::int64_t rows = 0;
    for (auto _ : state) {
        CDbRecordset rs;
        rs.SetReadWhole(whole ? 1 : 0);
        rs.SetFetchSize(500);
        if (!rs.Open(kQuery, &db)) {
            state.SkipWithError(db.GetErrorCodeText().c_str());
            break;
        }
        double sum = 0;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            sum += rs.GetInt("id") + rs.GetInt("numar") + rs.GetDouble("cantitate") + rs.GetDouble("pret") +
                   rs.GetShort("stare");
            benchmark::DoNotOptimize(rs.GetString("serie"));
            benchmark::DoNotOptimize(rs.GetDateTime("data"));
            benchmark::DoNotOptimize(rs.GetString("observatii"));
            ++rows;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(rows);
}
BENCHMARK(ReadThroughRecordset)->Arg(0)->Arg(1)->ArgName("read_whole")->Unit(benchmark::kMillisecond)->UseRealTime();

void RawCopyThroughPsql(benchmark::State& state)
{
    tarvo::test::PgCluster& cluster = Cluster();
    std::int64_t rows = 0;
    for (auto _ : state) {
        const std::string out = cluster.Psql(kDatabase, std::string("copy (") + kQuery + ") to stdout");
        rows += std::count(out.begin(), out.end(), '\n');
    }
    state.SetItemsProcessed(rows);
}
BENCHMARK(RawCopyThroughPsql)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
