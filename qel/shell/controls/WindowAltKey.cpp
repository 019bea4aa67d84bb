/*
 * True for the Alt key itself or any key held with Alt, unless Control is also held.
 */
#include "qel/shell/controls/WindowAltKey.h"

#include <QKeyEvent>

bool IsWindowAltKey(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    return (event.key() == Qt::Key_Alt || (modifiers & Qt::AltModifier) != 0) && (modifiers & Qt::ControlModifier) == 0;
}
