#pragma once

#include <string>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

// Length limits of text controls. The clerk can type, paste or drop at most `limit` characters
// into a limited control; what would go beyond is not taken, as a line edit's maxLength does, so
// the clerk sees at once what is kept. A text shown from the database may be longer (stored
// before the limit existed): it is shown whole, and ValidateTextLimits asks for it to be
// shortened before anything is saved, so that nothing is cut without a word. A multi-line text
// counts as it will be saved (MultiLineField.h): a line break stored as "\r\n" counts two.
void LimitText(QLineEdit* edit, int limit);
void LimitText(QPlainTextEdit* edit, int limit);

// Shows a stored text in a limited control, whole even when it is longer than the limit; a
// multi-line one as ShowStoredText shows it.
void SetLimitedText(QLineEdit* edit, const std::string& text);
void SetLimitedText(QPlainTextEdit* edit, const std::string& text);

// The limit a control was given; 0 when it has none.
[[nodiscard]] int TextLimitOf(const QWidget* control);

// "%1" stands for the limit.
inline constexpr char kTextTooLongMessage[] = "Introduceti cel mult %1 caractere.";

// The first limited control of `dialog`, in creation order, whose text is longer than its limit
// gets the focus and kTextTooLongMessage at its centre (ShowMessageAt); the result is then 0,
// otherwise 1.
[[nodiscard]] int ValidateTextLimits(QWidget* dialog);
