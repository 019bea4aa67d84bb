/*
 * Paints each drop-down row of the multi-column combo from the model's TextsRole list. Texts go
 * into the column spans that the shared MultiColumnComboState lays out for the row's rectangle,
 * less the scroll bar width last set on the delegate. The hint is the state's total width by the
 * font height plus 3 pixels.
 */
#include "qel/shell/controls/ComboItemDelegate.h"

#include "qel/shell/controls/ComboListModel.h"
#include "qel/shell/controls/MultiColumnComboState.h"

#include <QPainter>

namespace {

// Format 1 right-aligns and 2 centres; any other value, 0 included, left-aligns.
Qt::Alignment HorizontalAlignment(unsigned format)
{
    switch (format) {
    case 1:
        return Qt::AlignRight;
    case 2:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

} // namespace

ComboItemDelegate::ComboItemDelegate(const MultiColumnComboState& state, QObject* parent)
    : QStyledItemDelegate(parent), state_(state)
{
}

void ComboItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool enabled = option.state & QStyle::State_Enabled;
    // Hover counts as highlighted, so the row under the mouse is coloured like the selection and
    // loses its separator lines.
    const bool highlighted = (option.state & QStyle::State_Selected) || (option.state & QStyle::State_MouseOver);
    const QPalette& pal = option.palette;
    QColor back = pal.color(QPalette::Base);
    // A disabled row keeps the button colour even when highlighted, and its text stays in the
    // plain text colour.
    if (!enabled)
        back = pal.color(QPalette::Button);
    else if (highlighted)
        back = pal.color(QPalette::Highlight);
    const QColor fore = (highlighted && enabled) ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text);

    painter->save();
    const QRect rect = option.rect;
    painter->fillRect(rect, back);
    const QStringList texts = index.data(ComboListModel::TextsRole).toStringList();
    const QPen separator(pal.color(QPalette::Midlight).darker(110), 1);
    if (!highlighted) {
        painter->setPen(separator);
        painter->drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
    }
    // QRect::right() is left + width - 1, so the +1 passes the exclusive right edge the layout
    // expects.
    for (const ComboColumnSpan& span : state_.LayoutColumns(rect.left(), rect.right() + 1, scrollBarWidth_)) {
        if (span.separatorX >= 0 && !highlighted) {
            painter->setPen(separator);
            painter->drawLine(span.separatorX, rect.top(), span.separatorX, rect.bottom());
        }
        // An entry with fewer texts than columns leaves the extra columns blank, though their
        // separators are still drawn.
        if (span.column >= texts.size())
            continue;
        const QRect textRect(QPoint(span.textLeft, rect.top()), QPoint(span.textRight - 1, rect.bottom()));
        const auto align = HorizontalAlignment(state_.ColumnAlignments()[static_cast<std::size_t>(span.column)]);
        painter->setPen(fore);
        // Elided at the right so a long text never runs into the next column.
        const QString text = option.fontMetrics.elidedText(texts[span.column], Qt::ElideRight, textRect.width());
        painter->drawText(textRect, static_cast<int>(align | Qt::AlignVCenter | Qt::TextSingleLine), text);
    }
    painter->restore();
}

QSize ComboItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return QSize(state_.TotalWidth(), option.fontMetrics.height() + 3);
}
