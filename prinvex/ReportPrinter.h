#pragma once

#include "prinvex/ReportDefinition.h"
#include "prinvex/ReportPainter.h"

class QPrinter;

namespace prinvex {

// Prints the report on the printer as text and lines, laid out and painted as its PDF is: the
// pages of the printer's page range (all of them when it has none), each fitted on the sheet
// of the printer's page size, orientation and margins. Copies are the printer's. Needs a
// QGuiApplication. False when the printer cannot be printed on.
[[nodiscard]] bool PrintReport(QPrinter& printer, const ReportDefinition& definition, const ReportContent& content);

}  // namespace prinvex
