/*
 * Opens the report list of report type 1 modally over the parent and returns when it closes.
 */
#include "qel/admin/reports/ReportCommands.h"

#include "qel/admin/reports/RapoarteDlg.h"

namespace {

constexpr int kMainReportType = 1;

}  // namespace

void RunReportsCommand(QWidget* parent)
{
    CRapoarteDlg dialog(parent);
    dialog.SetZoomOriginAtCursor();
    dialog.SetReportType(kMainReportType);
    dialog.DoModal();
}
