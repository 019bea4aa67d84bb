/*
 * Draws a drop-down combo the way its style does, then recolours the text field and draws the
 * label over it.
 */
#include "qel/shell/dialogs/ListComboField.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QStyleOptionComboBox>
#include <QStylePainter>

void PaintListComboField(QComboBox& combo, const QColor& field)
{
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    // editable is forced to false, so the style draws the closed combo as a list, with no edit
    // field.
    option.editable = false;
    option.frame = combo.hasFrame();
    option.currentText = combo.currentText();
    option.currentIcon = combo.itemIcon(combo.currentIndex());
    option.iconSize = combo.iconSize();
    option.subControls = QStyle::SC_All;
    if (combo.view() != nullptr && combo.view()->isVisible())
        option.state |= QStyle::State_On;

    QStylePainter painter(&combo);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect text = combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
    // The fill comes after the frame and before the label, so the text stays on top of the colour.
    painter.fillRect(text, field);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
