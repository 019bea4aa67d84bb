/*
 * Filters typed characters of the ranged edit: mode 0 goes through the decimal key handling, any
 * other mode through the integer check before QLineEdit sees the key.
 */
#include "qel/shell/controls/RangedNumericEdit.h"

#include "qel/shell/controls/NumericInputRules.h"
#include "qel/shell/controls/NumericKeyFilter.h"

CRangedNumericEdit::CRangedNumericEdit(QWidget* parent) : QLineEdit(parent) {}

void CRangedNumericEdit::SetRange(int min, int max)
{
    min_ = min;
    max_ = max;
}

void CRangedNumericEdit::SetMode(int mode)
{
    mode_ = mode;
}

void CRangedNumericEdit::keyPressEvent(QKeyEvent* event)
{
    const std::optional<char32_t> ch = TypedCharOf(*event);
    if (!ch) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (mode_ == 0) {
        TypeDecimalKey(*this, event, *ch, [this](QKeyEvent* e) { QLineEdit::keyPressEvent(e); });
        return;
    }
    // A refused character still has its event accepted, so it goes no further.
    if (NumericInputRules::IntegerCharAccepted(text().toStdString(), hasSelectedText(), *ch, min_, max_))
        QLineEdit::keyPressEvent(event);
    else
        event->accept();
}
