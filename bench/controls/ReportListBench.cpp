/*
 * Builds a 100 000-row store of six columns from a fixed-seed generator, with the number, date and
 * quantity columns given a type, and times five things on it: filling, sorting by each column,
 * re-sorting the date column in alternating order, and building copy text for every row. The sort
 * benchmarks rebuild the store with timing paused, so only SortByColumn is measured.
 */
#include "qel/shell/controls/ReportRowStore.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>

namespace {

constexpr int kRows = 100000;

// These are column positions, in the same order as the titles appended in MakeNotes.
enum Column { kId, kSerie, kNumar, kData, kText, kQuantity };

// Transport-note-like rows: id, series, number, dd/mm/yyyy date, a free text, a quantity.
ReportRowStore MakeNotes()
{
    ReportRowStore store;
    for (const char* title : {"ID", "Serie", "Numar", "Data", "Observatii", "Cantitate"})
        store.AppendColumn(title);
    // Serie and Observatii get no SetColumnType call and keep the store's default type.
    store.SetColumnType(kId, kColumnInteger);
    store.SetColumnType(kNumar, kColumnInteger);
    store.SetColumnType(kData, kColumnDate);
    store.SetColumnType(kQuantity, kColumnNumber);
    // The fixed seed makes every MakeNotes call produce identical rows, so each sort iteration
    // starts from the same order.
    std::mt19937 random(12345);
    const char* series[] = {"VN", "AB", "CJ", "BV", "SV", "MM", "HR", "NT"};
    const char* words[] = {"fag", "molid", "brad", "stejar", "carpen", "paltin", "tei", "salcam"};
    char buffer[64];
    for (int i = 0; i < kRows; ++i) {
        // The id text is taken modulo 1000000, so ids run from 0 to 999999 and may repeat.
        const int row = store.AddRow(std::to_string(random() % 1000000));
        store.SetCellText(row, kSerie, series[random() % 8]);
        store.SetCellText(row, kNumar, std::to_string(random() % 100000));
        // The day stays within 1..28, so every month gives a real date, and years run from 2000 to
        // 2024; draws of 27, 11 and 24 give "28/12/2024".
        std::snprintf(buffer, sizeof buffer, "%02u/%02u/%04u", 1 + static_cast<unsigned>(random() % 28),
                      1 + static_cast<unsigned>(random() % 12), 2000 + static_cast<unsigned>(random() % 25));
        store.SetCellText(row, kData, buffer);
        store.SetCellText(row, kText, std::string(words[random() % 8]) + " " + words[random() % 8]);
        // The quantity runs from 0.00 to 999.99; a draw of 12345 gives "123.45".
        std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(random() % 100000) / 100.0);
        store.SetCellText(row, kQuantity, buffer);
        // The row data keeps the insertion index, which lets GetRowData(0) read back which row
        // sorted first.
        store.SetRowData(row, i);
    }
    return store;
}

void BM_FillNotes(benchmark::State& state)
{
    for (auto _ : state) {
        // The timed work includes constructing and destroying the whole store.
        ReportRowStore store = MakeNotes();
        benchmark::DoNotOptimize(store.GetRowCount());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_FillNotes)->Unit(benchmark::kMillisecond);

// Sorts a shuffled list by one column; each iteration starts from the same shuffled order.
void SortBy(benchmark::State& state, int column)
{
    for (auto _ : state) {
        // Building the store is excluded from timing, so the sort always runs on a freshly
        // shuffled store.
        state.PauseTiming();
        ReportRowStore store = MakeNotes();
        state.ResumeTiming();
        store.SortByColumn(column, 1);
        benchmark::DoNotOptimize(store.GetRowData(0));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_SortText(benchmark::State& state) { SortBy(state, kText); }
void BM_SortSeries(benchmark::State& state) { SortBy(state, kSerie); }
void BM_SortInteger(benchmark::State& state) { SortBy(state, kNumar); }
void BM_SortDate(benchmark::State& state) { SortBy(state, kData); }
void BM_SortNumber(benchmark::State& state) { SortBy(state, kQuantity); }
BENCHMARK(BM_SortText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortSeries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortInteger)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortDate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortNumber)->Unit(benchmark::kMillisecond);

// A second click on a sorted column reverses it.
void BM_ResortDateReversed(benchmark::State& state)
{
    ReportRowStore store = MakeNotes();
    int order = 1;
    for (auto _ : state) {
        store.SortByColumn(kData, order);
        // The order goes 1, 0, 1, … on one store built once, so every iteration sorts the already
        // sorted date column the other way.
        order = 1 - order;
        benchmark::DoNotOptimize(store.GetRowData(0));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ResortDateReversed)->Unit(benchmark::kMillisecond);

void BM_CopyAllRows(benchmark::State& state)
{
    const ReportRowStore store = MakeNotes();
    // Every row index from 0 to kRows-1 is passed to BuildCopyText, so the copy covers the whole
    // store.
    std::vector<int> all(kRows);
    for (int i = 0; i < kRows; ++i)
        all[static_cast<std::size_t>(i)] = i;
    for (auto _ : state)
        benchmark::DoNotOptimize(store.BuildCopyText(all).size());
}
BENCHMARK(BM_CopyAllRows)->Unit(benchmark::kMillisecond);

} // namespace
