#pragma once

#include "common/base/DateTime.h"
#include "prinvex/RaportValue.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

// The check reports shown before a new export.
enum class CheckReportKind : int {
    Stocks = 0,      // RII_A3, per month
    Movements = 1,   // RII_A2, per month
    Skipped = 2,     // RII_5, skipped document numbers
};

// One check report to show: its definition file and its parameters in order.
struct CheckReport {
    std::string file;
    std::vector<std::pair<std::string, RaportValue>> parameters;
};

// The report for a kind and a date; the file lies in the Rapoarte folder of appFolder.
// The monthly reports take the date's year and month, every store ("gestiune" 0) and the
// mismatches ("necorelari" 1); the skipped-numbers report takes "sarite" 1.
[[nodiscard]] CheckReport MakeCheckReport(CheckReportKind kind, const DateTime& date,
                                          const std::string& appFolder);

// Who shows a check report. By default the report viewer, modally; tests install their own so
// that no modal viewer blocks them. Installing an empty function restores the viewer.
using CheckReportViewer = std::function<void(const CheckReport&)>;
void SetCheckReportViewer(CheckReportViewer viewer);
// Shows the report through the installed viewer.
void ShowCheckReportWith(const CheckReport& report);
