/*
 * Builds a fresh PDF path under the application's Temp folder, named after the current local time.
 * It probes for collisions by appending _2, _3 and so on until the name is free.
 */
#include "prinvex/TempPdfPath.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace prinvex {

std::string MakeTempPdfPath()
{
    QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/Temp"));
    folder.mkpath(QStringLiteral("."));
    const QString stem = QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy.HH.mm.ss"));
    QString name = stem + QStringLiteral(".pdf");
    for (int n = 2; QFileInfo::exists(folder.filePath(name)); ++n)
        name = stem + QStringLiteral("_%1.pdf").arg(n);
    return folder.filePath(name).toStdString();
}

}  // namespace prinvex
