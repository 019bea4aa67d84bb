#pragma once

#include "prinvex/ReportData.h"
#include "prinvex/ReportDefinition.h"

#include <QPageRanges>
#include <QSizeF>

#include <string>
#include <vector>

class QPagedPaintDevice;

namespace prinvex {

// The resolution a report is laid out at. Its fonts are sized in points, which a painter turns
// into the pixels of its device: a device of this resolution measures them as the layout did.
constexpr int kReportDpi = 300;

// What a report shows once its data sets have run.
struct ReportContent {
    std::vector<std::string> parameterTexts;  // as the header shows them, one per declared parameter
    std::vector<DataTable> data;              // one per table of the definition
    std::string printed;                      // the print time on every page, dd.mm.yyyy HH:MM
};

// The report's page in pixels at kReportDpi: A4 in the report's orientation.
[[nodiscard]] QSizeF ReportPageSize(const ReportDefinition& definition);

// How many times the chosen pages are painted, one after another, and in which order. Collated,
// each copy is whole before the next begins (1,2,3,1,2,3); else each page is painted its times
// before the next (1,1,2,2,3,3). Last page first, the pages go from the last chosen one back
// (3,2,1,3,2,1 or 3,3,2,2,1,1). A count below 1 paints them once.
struct Copies {
    int count = 1;
    bool collated = true;
    bool lastPageFirst = false;
};

// Lays the report out on its A4 pages (the title, the parameters as the header shows them,
// every table with its header repeated on each page, zebra rows whose texts wrap onto as many
// lines as they need, group and total rows, a footer with the page number) and paints, as text
// and lines, the pages `chosen` names (numbered from 1; all of them when it names none), as
// many times and in the order `copies` says, each on a page of the device, fitted on its sheet.
// A PDF writer and a printer are both such devices; it must be at kReportDpi. Needs a
// QGuiApplication. False when the device is not at that resolution or cannot be painted on;
// true without painting when no page is chosen.
[[nodiscard]] bool PaintReport(QPagedPaintDevice& device, const ReportDefinition& definition,
    const ReportContent& content, const QPageRanges& chosen = {}, Copies copies = {});

}  // namespace prinvex
