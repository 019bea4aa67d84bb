/*
 * On each Show event of a QFileDialog that is not a RomanianFileDialog, this gives the dialog the
 * dates proxy and fits its columns and window. Every event then passes on to QObject's filter, so
 * none is consumed.
 */
#include "common/qtromanian/QtFileDialogFitter.h"

#include "common/qtromanian/FileDatesProxyModel.h"
#include "common/qtromanian/FileDialogFit.h"
#include "common/qtromanian/RomanianFileDialog.h"

#include <QEvent>

bool QtFileDialogFitter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        auto* dialog = qobject_cast<QFileDialog*>(watched);
        // The programs' own dialog does all this itself.
        if (dialog && !qobject_cast<RomanianFileDialog*>(dialog)) {
            // Checked first, so that a dialog shown again keeps its one proxy rather than getting
            // another.
            if (!qobject_cast<FileDatesProxyModel*>(dialog->proxyModel()))
                dialog->setProxyModel(new FileDatesProxyModel(dialog));
            FitFileDialogColumns(*dialog);
            FitFileDialogWindow(*dialog);
        }
    }
    return QObject::eventFilter(watched, event);
}
