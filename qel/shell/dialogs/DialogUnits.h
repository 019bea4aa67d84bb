#pragma once

// Dialog units: the dialogs' sizes are given in units of the dialog font, a quarter of its
// average character width across and an eighth of its height down.
struct DialogBaseUnits {
    int x = 0; // average character width, pixels
    int y = 0; // character height, pixels
};

// The average character width the way the dialog manager measures it: the width of
// "A".."Z" followed by "a".."z", halved per letter and rounded.
[[nodiscard]] DialogBaseUnits DialogBaseUnitsFromFont(int alphabetWidth, int height);

// value * numerator / denominator rounded half away from zero (the dialog manager's rounding).
[[nodiscard]] int MulDivRound(int value, int numerator, int denominator);

[[nodiscard]] int DialogUnitsToPixelsX(int units, const DialogBaseUnits& base);
[[nodiscard]] int DialogUnitsToPixelsY(int units, const DialogBaseUnits& base);
