/*
 * Writes a report as a PDF file. After checking for a GUI application, it sets up a zero-margin A4
 * writer in the report's orientation and lets PaintReport lay out and paint every page.
 */
#include "prinvex/ReportPdfWriter.h"

#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

namespace prinvex {

bool WriteReportPdf(const ReportDefinition& definition, const ReportContent& content, const std::string& path,
    std::string& error)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        error = "Rapoartele au nevoie de o aplicatie grafica";
        return false;
    }
    QPdfWriter writer(QString::fromStdString(path));
    // PaintReport refuses a device at any other resolution, so this must come before the call.
    writer.setResolution(kReportDpi);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
        definition.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setTitle(QString::fromStdString(definition.title));
    writer.setCreator(QStringLiteral("Tarvo"));
    if (!PaintReport(writer, definition, content)) {
        error = "Nu am putut scrie fisierul " + path;
        return false;
    }
    return true;
}

}  // namespace prinvex
