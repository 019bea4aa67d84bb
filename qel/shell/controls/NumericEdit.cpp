/*
 * Routes each key press of the decimal edit through the shared decimal key handling; keys that
 * type no character reach QLineEdit unchanged.
 */
#include "qel/shell/controls/NumericEdit.h"

#include "qel/shell/controls/NumericKeyFilter.h"

CNumericEdit::CNumericEdit(QWidget* parent) : QLineEdit(parent) {}

void CNumericEdit::keyPressEvent(QKeyEvent* event)
{
    const std::optional<char32_t> ch = TypedCharOf(*event);
    if (!ch) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    TypeDecimalKey(*this, event, *ch, [this](QKeyEvent* e) { QLineEdit::keyPressEvent(e); });
}
