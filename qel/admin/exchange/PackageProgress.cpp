/*
 * Forwards one library report to a label and a bar, either of which may be null.
 */
#include "qel/admin/exchange/PackageProgress.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QString>

int ShowPackageProgress(QLabel* label, QProgressBar* bar, const char* text, int position, int range)
{
    if (label != nullptr && text != nullptr)
        label->setText(QString::fromUtf8(text));
    if (bar != nullptr && range != 0 && position != bar->value()) {
        bar->setRange(0, range);
        bar->setValue(position);
    }
    // Events are processed even when both controls are null.
    QCoreApplication::processEvents();
    return 0;
}
