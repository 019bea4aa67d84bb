/*
 * Presents the entries that MultiColumnComboState lists as a flat Qt list model. Entries are read
 * from the state on each data call, but the row count is cached, so Reload must follow every
 * change to the state's list before views ask for rows.
 */
#include "qel/shell/controls/ComboListModel.h"

#include "qel/shell/controls/MultiColumnComboState.h"

#include <QStringList>

ComboListModel::ComboListModel(const MultiColumnComboState& state, QObject* parent)
    : QAbstractListModel(parent), state_(state), rows_(state.GetCount())
{
}

void ComboListModel::Reload()
{
    beginResetModel();
    rows_ = state_.GetCount();
    endResetModel();
}

int ComboListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

QVariant ComboListModel::data(const QModelIndex& index, int role) const
{
    // Rejects indexes of other models, rows out of range and child indexes.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ComboEntry* entry = state_.EntryAt(index.row());
    // A null entry yields an empty value in every role.
    if (entry == nullptr)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // Only the first text shows as the display text; an entry without texts shows an empty
        // string.
        return QString::fromStdString(entry->texts.empty() ? std::string() : entry->texts.front());
    case TextsRole: {
        QStringList texts;
        for (const auto& text : entry->texts)
            texts.append(QString::fromStdString(text));
        return texts;
    }
    case IdRole:
        return entry->id;
    default:
        return {};
    }
}

Qt::ItemFlags ComboListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}
