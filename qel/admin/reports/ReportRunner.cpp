/*
 * Keeps two replaceable hooks, the report runner and the failure message, each in a function-local
 * static that exists from first use. RunReport and ShowReportDialogMessage call the installed hook
 * and fall back to the report library's modal viewer or a Qt warning box while it is empty. The
 * setters swap in a new hook and hand back the old one so a test can restore it.
 */
#include "qel/admin/reports/ReportRunner.h"

#include "prinvex/RaportViewDlg.h"

#include <QMessageBox>
#include <QString>

namespace reports {

namespace {

ReportRunner& InstalledRunner()
{
    static ReportRunner runner;
    return runner;
}

ReportDialogMessage& InstalledMessage()
{
    static ReportDialogMessage handler;
    return handler;
}

void ShowInViewer(QWidget* parent, const ReportRunRequest& request)
{
    // The report library shows its own failures (file, parameter, log-on) and still opens an
    // empty viewer after one, so the results are not looked at here.
    CRaportViewDlg viewer(parent);
    viewer.SetRaport(request.reportFile);
    // Parameters are passed in the request's order, which is catalogue order.
    for (const auto& [name, value] : request.parameters)
        viewer.AddParameter(name, value);
    viewer.SetConexiune(request.server, request.database, request.user, request.password, 0, 0);
    // DoModal blocks until the user closes the viewer, so RunReport returns only then.
    static_cast<void>(viewer.DoModal());
}

}  // namespace

ReportRunner SetReportRunner(ReportRunner runner)
{
    // The old hook is moved out before the new one is assigned, so the caller gets back exactly
    // what was installed, empty if nothing was.
    ReportRunner previous = std::move(InstalledRunner());
    InstalledRunner() = std::move(runner);
    return previous;
}

void RunReport(QWidget* parent, const ReportRunRequest& request)
{
    // An empty std::function tests false, so passing an empty runner brings back the library
    // viewer.
    if (InstalledRunner())
        InstalledRunner()(parent, request);
    else
        ShowInViewer(parent, request);
}

ReportDialogMessage SetReportDialogMessage(ReportDialogMessage handler)
{
    ReportDialogMessage previous = std::move(InstalledMessage());
    InstalledMessage() = std::move(handler);
    return previous;
}

void ShowReportDialogMessage(QWidget* parent, const std::string& text)
{
    if (InstalledMessage()) {
        InstalledMessage()(parent, text);
        return;
    }
    QMessageBox::warning(parent, QStringLiteral("Qel"), QString::fromStdString(text));
}

}  // namespace reports
