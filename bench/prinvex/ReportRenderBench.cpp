#include "prinvex/ReportBands.h"
#include "prinvex/ReportPdfWriter.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace prinvex;

QGuiApplication& App()
{
    static int argc = 1;
    static char name[] = "prinvex_bench";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QGuiApplication> app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv);
    }();
    return *app;
}

// A stock listing: rows of ten species, grouped, with a summed quantity.
ReportDefinition Definition()
{
    ReportDefinition def;
    def.title = "Situația stocurilor";
    ParamDef year;
    year.name = "anul";
    year.type = ParamType::Int;
    year.caption = "Anul";
    def.parameters = {year};
    def.dataSets = {{"d", "select 1"}};
    TableDef t;
    t.dataSet = "d";
    t.groupField = "specie";
    t.columns = {{"Nr.", "", 8, Align::Right, {}, TotalKind::None},
        {"Specia", "specie", 30, Align::Left, {}, TotalKind::None},
        {"Sortimentul", "sortiment", 50, Align::Left, {}, TotalKind::None},
        {"Data", "data", 16, Align::Center, {FormatKind::Date, 0}, TotalKind::None},
        {"Cantitate", "cantitate", 18, Align::Right, {FormatKind::Number, 3}, TotalKind::Sum}};
    def.tables = {t};
    return def;
}

DataTable Rows(int count)
{
    DataTable data;
    data.columns = {"specie", "sortiment", "data", "cantitate"};
    for (int i = 0; i < count; ++i) {
        const double q = (i % 97) * 0.75;
        data.rows.push_back({{false, "Specia " + std::to_string(i * 10 / count), 0.0, {}, ValueKind::Text},
            {false, "Busteni gros pentru cherestea ș ț", 0.0, {}, ValueKind::Text},
            {false, "", 0.0, DateTime(2026, 11, 1 + i % 28), ValueKind::Date},
            {false, std::to_string(q), q, {}, ValueKind::Decimal}});
    }
    return data;
}

void BM_BuildBands(benchmark::State& state)
{
    const ReportDefinition def = Definition();
    const std::vector<DataTable> data{Rows(static_cast<int>(state.range(0)))};
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildBands(def, data));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildBands)->Arg(1000)->Arg(10000);

void BM_WritePdf(benchmark::State& state)
{
    App();
    const ReportDefinition def = Definition();
    const std::vector<DataTable> data{Rows(static_cast<int>(state.range(0)))};
    const std::string path = QDir::temp().filePath(QStringLiteral("prinvex_bench.pdf")).toStdString();
    std::string error;
    for (auto _ : state) {
        if (!WriteReportPdf(def, {"2026"}, data, path, error))
            state.SkipWithError(error.c_str());
    }
    QFile::remove(QString::fromStdString(path));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WritePdf)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
