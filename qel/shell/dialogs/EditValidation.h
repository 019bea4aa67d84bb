#pragma once

class QWidget;

// Numeric checks of a dialog's edit controls, by control id. Valid: the text is not empty and
// its leading number (0 when it has none) is 0 or more, and for a percentage also at most 100.
// Otherwise the control gets the focus, "Valoare invalida !" is shown with ShowMessageAt at its
// centre, and the result is 0. A missing control counts as an empty one.
[[nodiscard]] int ValidateNonNegative(QWidget* dialog, int controlId);
[[nodiscard]] int ValidatePercent(QWidget* dialog, int controlId);

// The same message and focus unless the text is a whole number from min to max (no point, no
// letters, nothing beyond the int columns); an empty text passes when emptyAllowed is set.
[[nodiscard]] int ValidateWholeNumber(QWidget* dialog, int controlId, int min, int max,
                                      bool emptyAllowed);

// Reads a number field (see ParseNumberField) into `value`. A text that is no number leaves
// `value` as it is, gives the control the focus with its text selected, shows "Introduceti un
// numar." at its centre and returns 0.
[[nodiscard]] int ReadNumberField(QWidget* dialog, int controlId, double& value);

// The quantity columns of the documents hold 14 digits, 3 of them after the point.
inline constexpr double kQuantityMax = 99999999999.999;
inline constexpr char kQuantityRangeMessage[] = "Introduceti un numar intre 0 si 99999999999.999.";
// ValidateNonNegative, and then a quantity its column can hold: a larger one gets the focus and
// kQuantityRangeMessage, and the result is 0.
[[nodiscard]] int ValidateQuantity(QWidget* dialog, int controlId);
