#pragma once

#include <QAbstractListModel>

class MultiColumnComboState;

// The strings the multi-column combo lists now, one row per listed entry.
class ComboListModel : public QAbstractListModel {
    Q_OBJECT
public:
    // The entry's texts (QStringList) and id (int).
    static constexpr int TextsRole = Qt::UserRole;
    static constexpr int IdRole = Qt::UserRole + 1;

    explicit ComboListModel(const MultiColumnComboState& state, QObject* parent = nullptr);

    // The listed strings changed (a fill or a type-ahead filter).
    void Reload();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const MultiColumnComboState& state_;
    int rows_ = 0;
};
