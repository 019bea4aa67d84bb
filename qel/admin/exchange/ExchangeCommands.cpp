/*
 * Opens each exchange dialog modally from the main window.
 */
#include "qel/admin/exchange/ExchangeCommands.h"

#include "qel/admin/exchange/ExportDlg.h"
#include "qel/admin/exchange/ImportDbfDlg.h"
#include "qel/admin/exchange/ImportPachetDlg.h"

namespace {

template <class Dialog>
void RunModal(QWidget* parent)
{
    Dialog dialog(parent);
    // The zoom starts at the cursor. exec blocks until the dialog closes, and the dialog is
    // destroyed when the function returns.
    dialog.SetZoomOriginAtCursor();
    dialog.exec();
}

}  // namespace

void RunExportCommand(QWidget* parent)
{
    RunModal<CExportDlg>(parent);
}

void RunImportCommand(QWidget* parent)
{
    RunModal<CImportPachetDlg>(parent);
}

void RunImportDbfCommand(QWidget* parent)
{
    RunModal<CImportDbfDlg>(parent);
}
