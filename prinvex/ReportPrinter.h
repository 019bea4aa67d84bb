#pragma once

#include "prinvex/ReportDefinition.h"
#include "prinvex/ReportPainter.h"

class QPrinter;

namespace prinvex {

// Prints the report on the printer as text and lines, laid out and painted as its PDF is: the
// pages of the printer's page range (all of them when it has none), each fitted on the sheet
// of the printer's page size, orientation and margins. A printer that makes copies itself (a
// CUPS queue) is sent the pages once and makes the copies asked of it; on one that leaves them
// to the program (printing to a PDF file) the pages are printed as many times as asked, collated
// or not and last page first or not as the printer says. Needs a QGuiApplication. False when the
// printer cannot be printed on.
[[nodiscard]] bool PrintReport(QPrinter& printer, const ReportDefinition& definition, const ReportContent& content);

}  // namespace prinvex
