/*
 * Drives a real CReportListCtrl inside a QApplication, which is forced offscreen when no platform
 * is set. It times a full fill followed by a paint, and header sorts while a row is selected.
 */
#include "qel/shell/controls/ReportListCtrl.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kRows = 100000;

QApplication& App()
{
    // The platform is set only when it is empty, so an explicit choice is kept, and it must be set
    // before the QApplication is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // argc and argv are static because QApplication keeps references to them, which must outlive
    // the one app instance.
    static int argc = 1;
    static char name[] = "controls-bench";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

void Fill(CReportListCtrl& list)
{
    // Clearing first means each iteration fills an empty list, and FinishFill then publishes the
    // rows once.
    list.DeleteAllRows();
    char date[16];
    for (int i = 0; i < kRows; ++i) {
        const int row = list.AddRow(i % 2 ? "VN" : "AB");
        // The second column gets scattered numbers: i=1 gives 7919, and i=13 gives 102947 % 100000
        // = 2947.
        list.SetCellText(row, 1, std::to_string((i * 7919) % kRows));
        std::snprintf(date, sizeof date, "%02d/%02d/%04d", 1 + i % 28, 1 + i % 12, 2000 + i % 25);
        list.SetCellText(row, 2, date);
        list.SetRowData(row, i);
    }
    list.FinishFill();
}

std::unique_ptr<CReportListCtrl> ShownList()
{
    App();
    auto list = std::make_unique<CReportListCtrl>();
    list->SetColumns({"Serie", "Numar", "Data"});
    list->SetColumnTypes({kColumnText, kColumnInteger, kColumnDate});
    list->resize(600, 400);
    list->show();
    return list;
}

// A register search: rows into a shown list, published once, first screen painted.
void BM_ViewFillAndPaint(benchmark::State& state)
{
    auto list = ShownList();
    for (auto _ : state) {
        Fill(*list);
        // grab renders the widget, so the timing includes painting the first screen.
        list->grab();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ViewFillAndPaint)->Unit(benchmark::kMillisecond);

// A header click on a shown list with a selected row, which follows its row.
void BM_ViewSortWithSelection(benchmark::State& state)
{
    auto list = ShownList();
    Fill(*list);
    list->selectRow(10);
    int column = 0;
    for (auto _ : state) {
        list->SortByColumn(column, 1);
        // The sort column cycles 0, 1, 2, so consecutive iterations never re-sort the same column.
        column = (column + 1) % 3;
        list->grab();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ViewSortWithSelection)->Unit(benchmark::kMillisecond);

} // namespace
