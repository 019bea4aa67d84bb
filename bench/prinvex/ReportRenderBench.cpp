/*
 * Times two stages of report output on the shared stock fixture: building bands from the
 * definition and rows, and writing the whole report as a PDF to a temporary file. Each stage runs
 * at 1000 and 10000 rows, with items counted as rows per iteration.
 */
#include "BenchReport.h"
#include "prinvex/ReportBands.h"
#include "prinvex/ReportPdfWriter.h"

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace prinvex;
using prinvex::bench::StockDefinition;
using prinvex::bench::StockRows;

void BM_BuildBands(benchmark::State& state)
{
    const ReportDefinition def = StockDefinition();
    // The rows are generated once, outside the timed loop.
    const std::vector<DataTable> data{StockRows(static_cast<int>(state.range(0)))};
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildBands(def, data));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildBands)->Arg(1000)->Arg(10000);

void BM_WritePdf(benchmark::State& state)
{
    // The GUI application is created before timing starts, so its set-up cost stays out of the
    // measurement.
    prinvex::bench::EnsureGuiApplication();
    const ReportDefinition def = StockDefinition();
    const ReportContent content{{"2026"}, {StockRows(static_cast<int>(state.range(0)))}, "15.12.2026 10:30"};
    const std::string path = QDir::temp().filePath(QStringLiteral("prinvex_bench.pdf")).toStdString();
    std::string error;
    for (auto _ : state) {
        // Every iteration overwrites the same file. A failure marks the run as skipped, but the
        // loop keeps going.
        if (!WriteReportPdf(def, content, path, error))
            state.SkipWithError(error.c_str());
    }
    QFile::remove(QString::fromStdString(path));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WritePdf)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
