// Rows per second read through CDbRecordset from a 100 000-row table of 8 mixed columns, beside
// the same rows fetched raw by psql's COPY and, in the same iterations, by a plain libpq program,
// on a private cluster started for the run. The ODBC driver alone (the rows fetched into the
// recordset's bound arrays, no cell read) is timed against the same libpq program: what it
// takes is the least any recordset over it can take.
#include "PgCluster.h"
#include "bench/support/DriverFetch.h"
#include "bench/support/PairedTiming.h"
#include "bench/support/PlainLibpq.h"
#include "common/db/DbConnection.h"
#include "common/db/DbLibrary.h"
#include "common/db/DbRecordset.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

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

// One timestamp's fields from the server's text form "yyyy-mm-dd hh:mi:ss".
std::array<int, 6> ParseTimestamp(const char* text)
{
    std::array<int, 6> fields{};
    std::size_t field = 0;
    for (const char* c = text; *c != '\0' && field < fields.size(); ++c) {
        if (*c >= '0' && *c <= '9')
            fields[field] = fields[field] * 10 + (*c - '0');
        else
            ++field;
    }
    return fields;
}

const tarvo::bench::PlainLibpq& Libpq()
{
    static const tarvo::bench::PlainLibpq libpq(Cluster().SocketDir(), kDatabase);
    return libpq;
}

// The anchor: every row of the query read by a plain libpq program into the kinds of values the
// recordset's callers get (numbers converted, texts copied, timestamps split).
void ReadWithLibpq(benchmark::State& state, double& sum)
{
    const auto result = Libpq().Query(kQuery);
    const int rows = PQntuples(result.get());
    for (int r = 0; r < rows; ++r) {
        sum += std::atoi(PQgetvalue(result.get(), r, 0)) + std::atoi(PQgetvalue(result.get(), r, 2)) +
               std::strtod(PQgetvalue(result.get(), r, 3), nullptr) +
               std::strtod(PQgetvalue(result.get(), r, 4), nullptr) + std::atoi(PQgetvalue(result.get(), r, 6));
        benchmark::DoNotOptimize(std::string(PQgetvalue(result.get(), r, 1)));
        benchmark::DoNotOptimize(ParseTimestamp(PQgetvalue(result.get(), r, 5)));
        benchmark::DoNotOptimize(std::string(PQgetvalue(result.get(), r, 7)));
    }
    if (rows != kRows)
        state.SkipWithError("libpq did not read every row");
}

// The recordset (rows asked 500 at a time, every cell read by name as a caller does) beside a
// plain libpq program that reads the same cells into the same kinds of values.
void RecordsetVsLibpq(benchmark::State& state)
{
    CDbConnection& db = Connection();
    SetErrorLogFile("", "");
    double sum = 0;
    tarvo::bench::RunPaired(
        state,
        [&] {
            CDbRecordset rs;
            rs.SetFetchSize(500);
            if (!rs.Open(kQuery, &db)) {
                state.SkipWithError(db.GetErrorCodeText().c_str());
                return;
            }
            int rows = 0;
            for (; !rs.IsEOF(); rs.MoveNext(), ++rows) {
                sum += rs.GetInt("id") + rs.GetInt("numar") + rs.GetDouble("cantitate") + rs.GetDouble("pret") +
                       rs.GetShort("stare");
                benchmark::DoNotOptimize(rs.GetString("serie"));
                benchmark::DoNotOptimize(rs.GetDateTime("data"));
                benchmark::DoNotOptimize(rs.GetString("observatii"));
            }
            if (rows != kRows)
                state.SkipWithError("the recordset did not read every row");
        },
        [&] { ReadWithLibpq(state, sum); });
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(RecordsetVsLibpq)->UseManualTime()->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// psqlODBC alone beside the same anchor: the query executed and its rows fetched 500 at a time
// into the arrays the recordset binds (the same C types, taken from an open recordset), no
// cell read, the statement freed. The recordset's ratio cannot go below this one.
void DriverFetchVsLibpq(benchmark::State& state)
{
    CDbConnection& db = Connection();
    SetErrorLogFile("", "");
    const std::vector<CDbRecordset::Column> columns = tarvo::bench::DescribeColumns(db, kQuery);
    double sum = 0;
    tarvo::bench::RunPaired(
        state,
        [&] {
            if (tarvo::bench::FetchThroughDriver(db, kQuery, columns, 500) != kRows)
                state.SkipWithError("the driver did not fetch every row");
        },
        [&] { ReadWithLibpq(state, sum); });
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(DriverFetchVsLibpq)->UseManualTime()->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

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
