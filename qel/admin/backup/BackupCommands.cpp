/*
 * Runs the backup and restore dialogs modally; only the restore reports back, through the dialog's
 * Restored flag after exec returns.
 */
#include "qel/admin/backup/BackupCommands.h"

#include "qel/admin/backup/RestaurareDlg.h"
#include "qel/admin/backup/SalvareDlg.h"

void RunBackupCommand(QWidget* parent)
{
    CSalvareDlg dialog(parent);
    dialog.SetZoomOriginAtCursor();
    dialog.exec();
}

bool RunRestoreCommand(QWidget* parent)
{
    CRestaurareDlg dialog(parent);
    dialog.SetZoomOriginAtCursor();
    dialog.exec();
    return dialog.Restored();
}
