/*
 * Turns Qt key presses into the characters the numeric rules judge, and applies the decimal rules
 * around a line edit's own key handling. TypeDecimalKey saves the text and selection, refuses a
 * character the rules screen out, lets the edit apply an accepted one, and puts the saved state
 * back when the resulting text breaks the rules.
 */
#include "qel/shell/controls/NumericKeyFilter.h"

#include "qel/shell/controls/NumericInputRules.h"

std::optional<char32_t> TypedCharOf(const QKeyEvent& event)
{
    if (event.key() == Qt::Key_Backspace)
        return NumericInputRules::kBackspace;
    // The clipboard chords are checked before the Control test below, so they reach the rules as
    // control codes and are refused there instead of passing unfiltered.
    if (event.matches(QKeySequence::Copy))
        return U'\x03';
    if (event.matches(QKeySequence::Paste))
        return U'\x16';
    if (event.matches(QKeySequence::Cut))
        return U'\x18';
    // Any other Control chord types nothing (Ctrl+A selects all), whatever text the platform
    // gives it; AltGr, which some platforms send as Control+Alt, still types its character.
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if ((modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier))
        return std::nullopt;
    const QString text = event.text();
    if (text.isEmpty())
        return std::nullopt;
    // Only the first code point of the key's text is judged; codes below space and DEL, such as
    // those of Enter, Tab and Escape, yield nothing and pass to the edit.
    const char32_t ch = text.toUcs4().value(0);
    if (ch < 0x20 || ch == 0x7F)
        return std::nullopt;
    return ch;
}

void TypeDecimalKey(QLineEdit& edit, QKeyEvent* event, char32_t typed,
                    const std::function<void(QKeyEvent*)>& defaultProcessing)
{
    const char32_t ch = NumericInputRules::DecimalCharOf(typed);
    const QString savedText = edit.text();
    const bool hadSelection = edit.hasSelectedText();
    const int savedStart = hadSelection ? edit.selectionStart() : edit.cursorPosition();
    const int savedLength = hadSelection ? static_cast<int>(edit.selectedText().size()) : 0;
    // True when a selection was made leftwards, so that the restore below puts the caret back at
    // its start rather than its end.
    const bool caretAtStart = hadSelection && edit.cursorPosition() == savedStart;
    if (!NumericInputRules::DecimalCharPasses(savedText.toStdString(), ch)) {
        event->accept();
        return;
    }
    if (ch != typed) {
        // The decimal comma reaches the edit as the point it stands for.
        QKeyEvent point(QEvent::KeyPress, Qt::Key_Period, event->modifiers(), QStringLiteral("."),
                        event->isAutoRepeat(), static_cast<quint16>(event->count()));
        defaultProcessing(&point);
        event->accept();
    } else {
        defaultProcessing(event);
    }
    if (NumericInputRules::DecimalResultAcceptable(edit.text().toStdString(), ch))
        return;
    // The edit has already applied the character; its text is put back with the original caret, or
    // with the selection in its original direction.
    edit.setText(savedText);
    if (savedLength == 0)
        edit.setCursorPosition(savedStart);
    else if (caretAtStart)
        edit.setSelection(savedStart + savedLength, -savedLength);
    else
        edit.setSelection(savedStart, savedLength);
}
