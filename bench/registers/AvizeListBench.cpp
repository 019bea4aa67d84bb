// The transport-note register window with 100 000 notes, as the user meets it: "&Cauta" loads
// the whole view into the list, a header click sorts by a column, and scrolling paints the rows
// that come into view. Runs offscreen on a private PostgreSQL cluster. The search is also timed
// beside a plain libpq program loading the same view into rows of texts, in the same iterations.
#include "AgentDatabase.h"
#include "PgCluster.h"
#include "bench/support/PairedTiming.h"
#include "bench/support/PlainLibpq.h"

#include "common/records/AppSettings.h"
#include "qel/data/AgentDataAccess.h"
#include "qel/shell/controls/ReportListCtrl.h"
#include "qel/shell/registers/AvizeListDlg.h"

#include <QApplication>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kNotes = 100000;
constexpr const char* kDatabase = "qel_registers_bench";

struct BenchWindow {
    BenchWindow()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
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

// "&Cauta" beside the anchor: PQexec of the register's query, every cell copied into a row of
// texts appended to a list.
void BM_SearchAllNotesVsLibpq(benchmark::State& state)
{
    CAvizeListDlg& window = *Window().window;
    static const tarvo::bench::PlainLibpq libpq(Window().cluster.SocketDir(), kDatabase);
    tarvo::bench::RunPaired(
        state,
        [&] {
            if (!window.Refresh(-1) || window.List().GetRowCount() != kNotes)
                state.SkipWithError("the list did not load every note");
            QApplication::processEvents();
        },
        [&] {
            const auto result = libpq.Query("select ID, SERIE, NUMAR, NUMAR_LA, DATA from W_AVIZE_INSOTIRE");
            const int rows = PQntuples(result.get());
            const int columns = PQnfields(result.get());
            std::vector<std::vector<std::string>> list;
            list.reserve(static_cast<std::size_t>(rows));
            for (int r = 0; r < rows; ++r) {
                std::vector<std::string>& cells = list.emplace_back();
                cells.reserve(static_cast<std::size_t>(columns));
                for (int c = 0; c < columns; ++c)
                    cells.emplace_back(PQgetvalue(result.get(), r, c), PQgetlength(result.get(), r, c));
            }
            if (list.size() != kNotes)
                state.SkipWithError("libpq did not read every note");
            benchmark::DoNotOptimize(list.data());
        });
    state.SetItemsProcessed(state.iterations() * kNotes);
}
BENCHMARK(BM_SearchAllNotesVsLibpq)->UseManualTime()->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true)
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
