#pragma once

#include <QStyledItemDelegate>

class MultiColumnComboState;

// Draws a drop-down item of the multi-column combo: its texts side by side in the combo's
// columns, with separator lines between columns and under every item that is not highlighted.
class ComboItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    ComboItemDelegate(const MultiColumnComboState& state, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Room the vertical scroll bar takes from the last column while it is shown.
    void SetScrollBarWidth(int width) { scrollBarWidth_ = width; }

private:
    const MultiColumnComboState& state_;
    int scrollBarWidth_ = 0;
};
