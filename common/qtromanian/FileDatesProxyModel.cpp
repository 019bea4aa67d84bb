/*
 * Shows the date column's display text as the source file model's modification time in DateFormat;
 * other columns, other roles and non-file source models fall through to the identity proxy.
 */
#include "common/qtromanian/FileDatesProxyModel.h"

#include <QDateTime>
#include <QFileSystemModel>

QString FileDatesProxyModel::DateFormat()
{
    return QStringLiteral("dd.MM.yyyy HH:mm");
}

QVariant FileDatesProxyModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::DisplayRole && index.column() == DateColumn) {
        if (const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel()))
            return files->lastModified(mapToSource(index)).toString(DateFormat());
    }
    return QIdentityProxyModel::data(index, role);
}
