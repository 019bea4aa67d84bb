// Prints a 100-page report through the printer path the viewer takes, on a printer that prints
// to a PDF file, and gives the time, the peak memory while printing, and the size of the
// printed file beside the report's own PDF.
#include "BenchReport.h"
#include "prinvex/ReportPdfWriter.h"
#include "prinvex/ReportPrinter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

using namespace prinvex;

constexpr int kRowsOf100Pages = 4950;

// A line of /proc/self/status in MiB ("VmHWM:", "VmRSS:").
double StatusMiB(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0)
            return std::stod(line.substr(key.size())) / 1024.0;
    return 0.0;
}

// Makes the process's peak memory its present memory, so that the next peak is the print's.
void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

void BM_PrintReportToPdfFile(benchmark::State& state)
{
    prinvex::bench::EnsureGuiApplication();
    const ReportDefinition def = bench::StockDefinition();
    const ReportContent content{{"2026"}, {bench::StockRows(kRowsOf100Pages)}, "15.12.2026 10:30"};
    const QString viewed = QDir::temp().filePath(QStringLiteral("prinvex_print_bench_view.pdf"));
    const QString printed = QDir::temp().filePath(QStringLiteral("prinvex_print_bench_printed.pdf"));
    std::string error;
    if (!WriteReportPdf(def, content, viewed.toStdString(), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    double startMiB = 0.0, peakMiB = 0.0;
    for (auto _ : state) {
        startMiB = StatusMiB("VmRSS:");
        ResetPeakMemory();
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        if (!PrintReport(printer, def, content))
            state.SkipWithError("the printer refused the report");
        peakMiB = StatusMiB("VmHWM:");
    }
    state.counters["peak_MiB"] = peakMiB;
    state.counters["peak_over_start_MiB"] = peakMiB - startMiB;
    state.counters["printed_KiB"] = static_cast<double>(QFileInfo(printed).size()) / 1024.0;
    state.counters["report_pdf_KiB"] = static_cast<double>(QFileInfo(viewed).size()) / 1024.0;
    QFile::remove(viewed);
    QFile::remove(printed);
}
BENCHMARK(BM_PrintReportToPdfFile)->Unit(benchmark::kMillisecond);

}  // namespace
