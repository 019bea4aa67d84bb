#pragma once

#include <QIdentityProxyModel>

// A file dialog's model (set with QFileDialog::setProxyModel) that shows the modification dates
// as the program writes dates, "31.12.2025 14:05". Qt's file model writes them in the format of
// the desktop's locale, which the default locale does not change: an English desktop would show
// "Dec 31, 2025".
class FileDatesProxyModel : public QIdentityProxyModel {
    Q_OBJECT

public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // The column of the modification dates in Qt's file model (name, size, type, date).
    static constexpr int DateColumn = 3;
    // The date and time format of the date column.
    static QString DateFormat();

    [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};
