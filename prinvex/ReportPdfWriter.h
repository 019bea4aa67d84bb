#pragma once

#include "prinvex/ReportData.h"
#include "prinvex/ReportDefinition.h"

#include <string>
#include <vector>

namespace prinvex {

// Lays the report out on A4 pages and writes it to a PDF file: the title, the parameters as the
// header shows them (`parameterTexts`, one per declared parameter), every table with its header
// repeated on each page, zebra rows whose texts wrap onto as many lines as they need, group and
// total rows, and a footer with the page number on every page. Needs a QGuiApplication. On
// failure returns false with the reason.
[[nodiscard]] bool WriteReportPdf(const ReportDefinition& definition, const std::vector<std::string>& parameterTexts,
    const std::vector<DataTable>& data, const std::string& path, std::string& error);

}  // namespace prinvex
