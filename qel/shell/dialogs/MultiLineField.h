#pragma once

#include "qel/shell/dialogs/MultiLineText.h"

#include <string>

class QWidget;

// Multi-line text fields (QPlainTextEdit, or QTextEdit holding plain text) that give a stored
// text back as it was stored. Left to itself a field's document gives back every line break
// as "\n" (see MultiLineText), so a save that changed nothing would rewrite a text stored with
// "\r\n". An editor fills such a field with ShowStoredText and saves TextToSave; the field
// keeps the stored text beside its document for that.

// Whether the control is a multi-line text field.
[[nodiscard]] bool IsMultiLineEdit(const QWidget* control);

// Shows a stored text (UTF-8) in the field and keeps it as the text the field was given.
void ShowStoredText(QWidget* edit, const std::string& stored);

// The stored text the field was last given (empty for a field never given one), with what the
// field shows of it.
[[nodiscard]] MultiLineText StoredTextOf(const QWidget* edit);

// What the field holds now: its text with each paragraph break a "\n", U+2028 as typed.
[[nodiscard]] std::string HeldText(const QWidget* edit);

// The text to save (UTF-8): the stored text when the clerk left it as shown, else the edited
// text with the stored text's line breaks (MultiLineText::Saved).
[[nodiscard]] std::string TextToSave(const QWidget* edit);
