#pragma once

class QWidget;

// Numeric checks of a dialog's edit controls, by control id. Valid: the text is not empty and
// its leading number (0 when it has none) is 0 or more, and for a percentage also at most 100.
// Otherwise the control gets the focus, "Valoare invalida !" is shown with ShowMessageAt at its
// centre, and the result is 0. A missing control counts as an empty one.
[[nodiscard]] int ValidateNonNegative(QWidget* dialog, int controlId);
[[nodiscard]] int ValidatePercent(QWidget* dialog, int controlId);

// Reads a number field (see ParseNumberField) into `value`. A text that is no number leaves
// `value` as it is, gives the control the focus with its text selected, shows "Introduceti un
// numar." at its centre and returns 0.
[[nodiscard]] int ReadNumberField(QWidget* dialog, int controlId, double& value);
