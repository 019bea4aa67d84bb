#pragma once

#include <QKeyEvent>
#include <QLineEdit>

#include <functional>
#include <optional>

// How a key press reaches the numeric rules: the character it types (backspace as 8), or
// nothing for keys that type no character (arrows, Delete, Enter, Tab, Control chords), which
// pass unfiltered.
// The clipboard shortcuts count as their control characters (3, 22, 24), which the rules drop.
[[nodiscard]] std::optional<char32_t> TypedCharOf(const QKeyEvent& event);

// The decimal rules on a line edit: the character is judged, handed to the edit's own
// processing (a ',' as '.'), and the text and selection restored when the result breaks the
// rules.
void TypeDecimalKey(QLineEdit& edit, QKeyEvent* event, char32_t ch,
                    const std::function<void(QKeyEvent*)>& defaultProcessing);
