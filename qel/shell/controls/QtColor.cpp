/*
 * Converts between ColorRef and QColor by red, green and blue only; alpha is dropped.
 */
#include "qel/shell/controls/QtColor.h"

QColor FromColorRef(ColorRef color)
{
    return QColor(ColorRefRed(color), ColorRefGreen(color), ColorRefBlue(color));
}

ColorRef ToColorRef(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return MakeColorRef(rgb.red(), rgb.green(), rgb.blue());
}
