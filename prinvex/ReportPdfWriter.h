#pragma once

#include "prinvex/ReportDefinition.h"
#include "prinvex/ReportPainter.h"

#include <string>

namespace prinvex {

// Writes the report to a PDF file of A4 pages, as PaintReport lays it out. Needs a
// QGuiApplication. On failure returns false with the reason.
[[nodiscard]] bool WriteReportPdf(const ReportDefinition& definition, const ReportContent& content,
    const std::string& path, std::string& error);

}  // namespace prinvex
