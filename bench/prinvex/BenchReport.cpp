/*
 * Supplies the shared fixtures for the prinvex benchmarks: a stock-listing definition, synthetic
 * rows matching it, and a one-time offscreen QGuiApplication. The definition's table names data
 * set "d" and groups on "specie". The generated rows carry columns named after those fields, in
 * the same order as the table's non-empty fields.
 */
#include "BenchReport.h"

#include <QGuiApplication>

#include <memory>
#include <string>

namespace prinvex::bench {

ReportDefinition StockDefinition()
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
    // The "Nr." column binds no field. Only "Cantitate" is summed.
    t.columns = {{"Nr.", "", 8, Align::Right, {}, TotalKind::None},
        {"Specia", "specie", 30, Align::Left, {}, TotalKind::None},
        {"Sortimentul", "sortiment", 50, Align::Left, {}, TotalKind::None},
        {"Data", "data", 16, Align::Center, {FormatKind::Date, 0}, TotalKind::None},
        {"Cantitate", "cantitate", 18, Align::Right, {FormatKind::Number, 3}, TotalKind::Sum}};
    def.tables = {t};
    return def;
}

DataTable StockRows(int count)
{
    DataTable data;
    data.columns = {"specie", "sortiment", "data", "cantitate"};
    for (int i = 0; i < count; ++i) {
        // The quantity cycles through 0, 0.75, … up to 72 (96 × 0.75) every 97 rows.
        const double q = (i % 97) * 0.75;
        // Integer division spreads the species over ten contiguous blocks: for 4950 rows, row 494
        // is "Specia 0" and row 495 is "Specia 1". The day 1 + i % 28 always stays within 1 to 28.
        data.rows.push_back({{false, "Specia " + std::to_string(i * 10 / count), 0.0, {}, ValueKind::Text},
            {false, "Busteni gros pentru cherestea ș ț", 0.0, {}, ValueKind::Text},
            {false, "", 0.0, DateTime(2026, 11, 1 + i % 28), ValueKind::Date},
            {false, std::to_string(q), q, {}, ValueKind::Decimal}});
    }
    return data;
}

void EnsureGuiApplication()
{
    // argc and argv are static because QGuiApplication keeps references to them for its whole
    // life.
    static int argc = 1;
    static char name[] = "prinvex_bench";
    static char* argv[] = {name, nullptr};
    // Initialising a function-local static creates the application only on the first call. The
    // environment variable is set before construction, when the platform plugin is chosen.
    static const std::unique_ptr<QGuiApplication> app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv);
    }();
}

}  // namespace prinvex::bench
