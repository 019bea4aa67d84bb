// The transport-note register window with 100 000 notes, as the user meets it: "&Cauta" loads
// the whole view into the list, a header click sorts by a column, and scrolling paints the rows
// that come into view. Runs offscreen on a private PostgreSQL cluster. The search is also timed
// beside a plain libpq program loading the same view into rows of the texts the list shows, in
// the same iterations.
#include "AgentDatabase.h"
#include "PgCluster.h"
#include "bench/support/DriverFetch.h"
#include "bench/support/PairedTiming.h"
#include "bench/support/PlainLibpq.h"

#include "common/base/ProgramLocale.h"
#include "common/db/DbLibrary.h"
#include "common/records/AppSettings.h"
#include "qel/data/AgentDataAccess.h"
#include "qel/shell/controls/ReportListCtrl.h"
#include "qel/shell/registers/AvizeListDlg.h"

#include <QApplication>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kNotes = 100000;
constexpr const char* kDatabase = "qel_registers_bench";
// The register's query as the list runs it without criteria.
constexpr const char* kRegisterQuery = "select ID, SERIE, NUMAR, NUMAR_LA, DATA from W_AVIZE_INSOTIRE";

struct BenchWindow {
    BenchWindow()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
        SetProgramNumericLocale();
        cluster.Start();
        tarvo::test::CreateAgentDatabase(kDatabase, false);
        cluster.Psql(kDatabase,
                     "insert into avize_insotire (serie, numar, numar_la, data) "
                     "select chr(65 + g % 26) || chr(65 + g % 7), g, "
                     "case when g % 10 = 0 then g + 5 else 0 end, "
                     "timestamp '2026-01-01' + (g % 5000) * interval '1 hour' "
                     "from generate_series(1, " + std::to_string(kNotes) + ") g");
        theSettings.agentPersonId = 3;
        if (!theDb.Connect(cluster.SocketDir(), kDatabase, "postgres", ""))
            throw std::runtime_error("cannot connect to the benchmark database");
        window = std::make_unique<CAvizeListDlg>();
        window->SetAnimation(false);
        window->resize(900, 600);
        window->show();
        QApplication::processEvents();
    }
    ~BenchWindow()
    {
        window.reset();
        theDb.Disconnect();
    }

    int argc = 1;
    char name[16] = "registers-bench";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> app;
    tarvo::test::PgCluster cluster;
    std::unique_ptr<CAvizeListDlg> window;
};

BenchWindow& Window()
{
    static BenchWindow window;
    return window;
}

CReportListCtrl& LoadedList(benchmark::State& state)
{
    CAvizeListDlg& window = *Window().window;
    if (window.List().GetRowCount() != kNotes && (!window.Refresh(-1) ||
                                                  window.List().GetRowCount() != kNotes))
        state.SkipWithError("the list did not load every note");
    return window.List();
}

void BM_SearchAllNotes(benchmark::State& state)
{
    CAvizeListDlg& window = *Window().window;
    for (auto _ : state) {
        if (!window.Refresh(-1) || window.List().GetRowCount() != kNotes)
            state.SkipWithError("the list did not load every note");
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * kNotes);
}
BENCHMARK(BM_SearchAllNotes)->Unit(benchmark::kMillisecond)->Iterations(5);

// The list's date cell from the server's timestamp text "yyyy-mm-dd hh:mi:ss": "dd/mm/yyyy".
std::string DayMonthYear(const char* text, int length)
{
    if (length < 10)
        return {};
    return std::string(text + 8, 2) + "/" + std::string(text + 5, 2) + "/" + std::string(text, 4);
}

// A row of the anchor's list: the record id and the cells the list shows.
struct AnchorRow {
    int id = 0;
    std::vector<std::string> cells;
};

// The anchor: PQexec of the register's query, each row made into the cells the list shows
// (series; number, with " - " and the last number when there is one; the date as dd/mm/yyyy)
// and its id, appended to a list.
std::vector<AnchorRow> LoadWithLibpq(const tarvo::bench::PlainLibpq& libpq)
{
    const auto result = libpq.Query(kRegisterQuery);
    PGresult* res = result.get();
    const int rows = PQntuples(res);
    std::vector<AnchorRow> list;
    list.reserve(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        AnchorRow& row = list.emplace_back();
        row.id = std::atoi(PQgetvalue(res, r, 0));
        row.cells.reserve(3);
        row.cells.emplace_back(PQgetvalue(res, r, 1), PQgetlength(res, r, 1));
        std::string& number = row.cells.emplace_back(PQgetvalue(res, r, 2), PQgetlength(res, r, 2));
        const char* last = PQgetvalue(res, r, 3);
        if (std::strtod(last, nullptr) != 0.0)
            number.append(" - ").append(last, static_cast<std::size_t>(PQgetlength(res, r, 3)));
        row.cells.push_back(DayMonthYear(PQgetvalue(res, r, 4), PQgetlength(res, r, 4)));
    }
    return list;
}

// One timed run of the anchor: every note loaded into the list's rows through libpq.
void RunAnchor(benchmark::State& state, const tarvo::bench::PlainLibpq& libpq)
{
    const std::vector<AnchorRow> list = LoadWithLibpq(libpq);
    if (list.size() != kNotes)
        state.SkipWithError("libpq did not read every note");
    benchmark::DoNotOptimize(list.data());
}

// Whether the anchor's rows are the list's, cell for cell and id for id.
bool SameRows(const std::vector<AnchorRow>& anchor, const CReportListCtrl& list)
{
    if (static_cast<int>(anchor.size()) != list.GetRowCount())
        return false;
    for (int r = 0; r < list.GetRowCount(); ++r) {
        const AnchorRow& row = anchor[static_cast<std::size_t>(r)];
        if (row.id != list.GetRowData(r) || static_cast<int>(row.cells.size()) != list.GetColumnCount())
            return false;
        for (int c = 0; c < list.GetColumnCount(); ++c)
            if (row.cells[static_cast<std::size_t>(c)] != list.GetCellText(r, c))
                return false;
    }
    return true;
}

// "&Cauta" beside the anchor, which is first checked to make the very rows the list shows.
void BM_SearchAllNotesVsLibpq(benchmark::State& state)
{
    CAvizeListDlg& window = *Window().window;
    static const tarvo::bench::PlainLibpq libpq(Window().cluster.SocketDir(), kDatabase);
    if (!window.Refresh(-1) || !SameRows(LoadWithLibpq(libpq), window.List())) {
        state.SkipWithError("the anchor's rows are not the list's");
        return;
    }
    tarvo::bench::RunPaired(
        state,
        [&] {
            if (!window.Refresh(-1) || window.List().GetRowCount() != kNotes)
                state.SkipWithError("the list did not load every note");
            QApplication::processEvents();
        },
        [&] { RunAnchor(state, libpq); });
    state.SetItemsProcessed(state.iterations() * kNotes);
}
BENCHMARK(BM_SearchAllNotesVsLibpq)->UseManualTime()->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// psqlODBC alone beside the same anchor: the register's query executed and its rows fetched
// 500 at a time into the arrays the list's recordset binds, no cell read. "&Cauta" cannot go
// below this ratio.
void BM_DriverFetchOfNotesVsLibpq(benchmark::State& state)
{
    Window();
    static const tarvo::bench::PlainLibpq libpq(Window().cluster.SocketDir(), kDatabase);
    CDbConnection* db = GetDefaultConnection();
    if (db == nullptr) {
        state.SkipWithError("no connection");
        return;
    }
    const std::vector<CDbRecordset::Column> columns = tarvo::bench::DescribeColumns(*db, kRegisterQuery);
    tarvo::bench::RunPaired(
        state,
        [&] {
            if (tarvo::bench::FetchThroughDriver(*db, kRegisterQuery, columns, 500) != kNotes)
                state.SkipWithError("the driver did not fetch every note");
        },
        [&] { RunAnchor(state, libpq); });
    state.SetItemsProcessed(state.iterations() * kNotes);
}
BENCHMARK(BM_DriverFetchOfNotesVsLibpq)->UseManualTime()->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// One header click on a column: 0 series (text), 1 number (text), 2 date.
void BM_SortByColumn(benchmark::State& state)
{
    CReportListCtrl& list = LoadedList(state);
    const int column = static_cast<int>(state.range(0));
    int order = 0;
    for (auto _ : state) {
        list.SortByColumn(column, order);
        order ^= 1;
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * kNotes);
}
BENCHMARK(BM_SortByColumn)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(6);

// Scrolling through the list a page at a time, painting what comes into view.
void BM_ScrollPage(benchmark::State& state)
{
    CReportListCtrl& list = LoadedList(state);
    QScrollBar* bar = list.verticalScrollBar();
    int value = 0;
    for (auto _ : state) {
        value = (value + bar->pageStep() * 97) % (bar->maximum() + 1);
        bar->setValue(value);
        benchmark::DoNotOptimize(list.viewport()->grab());
    }
}
BENCHMARK(BM_ScrollPage)->Unit(benchmark::kMicrosecond);

}  // namespace
