/*
 * Builds check report descriptions and shows them. A viewer function installed through
 * SetCheckReportViewer is used when set; otherwise a modal report viewer is connected with
 * theSettings' login.
 */
#include "qel/admin/exchange/CheckReport.h"

#include "common/records/AppSettings.h"
#include "prinvex/RaportViewDlg.h"

namespace {

void ShowInReportViewer(const CheckReport& report)
{
    CRaportViewDlg viewer;
    // Both results are dropped: a report that fails to open still shows an empty viewer, and
    // the report object has shown its own message.
    (void)viewer.SetRaport(report.file);
    for (const auto& [name, value] : report.parameters)
        (void)viewer.AddParameter(name, value);
    (void)viewer.SetConexiune(theSettings.server, theSettings.database, theSettings.user,
                              theSettings.password, 0, 0);
    (void)viewer.DoModal();
}

CheckReportViewer& InstalledViewer()
{
    // A function-local static: it is built on first use, and every call in the process shares it.
    static CheckReportViewer viewer;
    return viewer;
}

}  // namespace

CheckReport MakeCheckReport(CheckReportKind kind, const DateTime& date, const std::string& appFolder)
{
    const std::string folder = appFolder + "/Rapoarte/";
    CheckReport report;
    switch (kind) {
    case CheckReportKind::Stocks:
    case CheckReportKind::Movements:
        // The two monthly kinds take the same parameters and differ only in their file.
        report.file = folder + (kind == CheckReportKind::Stocks ? "RII_A3.RPT" : "RII_A2.RPT");
        report.parameters = {{"anul", date.year()}, {"luna", date.month()}, {"gestiune", 0},
                             {"necorelari", 1}};
        break;
    case CheckReportKind::Skipped:
        report.file = folder + "RII_5.RPT";
        report.parameters = {{"sarite", 1}};
        break;
    }
    return report;
}

void SetCheckReportViewer(CheckReportViewer viewer)
{
    InstalledViewer() = std::move(viewer);
}

void ShowCheckReportWith(const CheckReport& report)
{
    // An empty std::function tests false, so clearing the installed viewer brings back the modal
    // one.
    if (InstalledViewer())
        InstalledViewer()(report);
    else
        ShowInReportViewer(report);
}
