#include "prinvex/ReportPrinter.h"

#include <QGuiApplication>
#include <QPrinter>

namespace prinvex {

bool PrintReport(QPrinter& printer, const ReportDefinition& definition, const ReportContent& content)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    // The printer takes the report's text and lines and rasterises them itself; its coordinate
    // system is the layout's.
    printer.setResolution(kReportDpi);
    if (printer.docName().isEmpty())
        printer.setDocName(QString::fromStdString(definition.title));
    printer.setCreator(QStringLiteral("Tarvo"));
    const QPageRanges chosen
        = printer.printRange() == QPrinter::PageRange ? printer.pageRanges() : QPageRanges();
    // A printer that makes the copies itself would multiply copies printed here. One that leaves
    // them to the program (the PDF file) leaves the page order to it as well: Qt writes the pages
    // as they are painted.
    Copies copies;
    if (!printer.supportsMultipleCopies()) {
        copies.count = printer.copyCount();
        copies.collated = printer.collateCopies();
        copies.lastPageFirst = printer.pageOrder() == QPrinter::LastPageFirst;
    }
    return PaintReport(printer, definition, content, chosen, copies);
}

}  // namespace prinvex
