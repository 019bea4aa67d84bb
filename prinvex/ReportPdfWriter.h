#pragma once

#include "prinvex/RaportValue.h"
#include "prinvex/ReportData.h"
#include "prinvex/ReportDefinition.h"

#include <string>
#include <vector>

namespace prinvex {

// Lays the report out on A4 pages and writes it to a PDF file: the title, the parameter values
// (one per declared parameter, in `values`), every table with its header repeated on each page,
// zebra rows, group and total rows, and a footer with the page number on every page. Needs a
// QGuiApplication. On failure returns false with the reason.
[[nodiscard]] bool WriteReportPdf(const ReportDefinition& definition, const std::vector<RaportValue>& values,
    const std::vector<DataTable>& data, const std::string& path, std::string& error);

}  // namespace prinvex
