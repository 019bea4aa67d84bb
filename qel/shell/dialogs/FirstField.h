#pragma once

class QWidget;

// The first control in the window's tab order that takes typed input: an edit, a combo, a date
// or number field, a list or a tree, that can be reached with Tab, enabled and shown. Buttons,
// check boxes and radio buttons are passed over. nullptr when the window has none.
[[nodiscard]] QWidget* FirstFieldInTabOrder(QWidget* window);
