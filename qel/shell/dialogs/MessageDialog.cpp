/*
 * Runs the "Mesaj" dialog for one message request and installs that runner as the program's
 * message handler. The dialog opens over the active modal widget, or else over the active window.
 */
#include "qel/shell/dialogs/MessageDialog.h"

#include "qel/shell/dialogs/MesajDlg.h"

#include <QApplication>
#include <QCursor>

int RunMessageDialog(const MessageRequest& request)
{
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent)
        parent = QApplication::activeWindow();
    CMesajDlg dlg(parent);
    // With an origin, the zoom runs from that point and back to it; without one, it runs from the
    // dialog's own centre.
    if (request.origin) {
        dlg.SetZoomOrigin(request.origin->x, request.origin->y);
        dlg.SetAnimationModes(ZoomFromOrigin, ZoomFromOrigin);
    } else {
        dlg.SetAnimationModes(ZoomFromCentre, ZoomFromCentre);
    }
    dlg.SetText(request.text);
    dlg.SetQuestion(request.question ? 1 : 0);

    // A message shown while the caller holds the wait cursor still needs a pointer to click with.
    const bool waiting = QApplication::overrideCursor() != nullptr;
    if (waiting)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    // The dialog's result goes back unchanged: 0 for "&Iesire", 1 for "&Confirma", 2 for
    // "&Renunta".
    const int result = dlg.exec();
    if (waiting)
        QApplication::restoreOverrideCursor();
    return result;
}

MessageHandler InstallMessageDialog()
{
    return SetMessageHandler(&RunMessageDialog);
}
