#pragma once

class QKeyEvent;

// A key with Alt (the Alt key itself included) belongs to the window, as a button's or a label's
// letter, and never types into a field. Control with Alt is not one: some keyboards send it for
// AltGr, which types.
[[nodiscard]] bool IsWindowAltKey(const QKeyEvent& event);
