/*
 * Converts dialog units to pixels from the font's base units; both directions round through
 * MulDivRound, across scaled over 4 and down over 8.
 */
#include "qel/shell/dialogs/DialogUnits.h"

#include <cstdlib>

DialogBaseUnits DialogBaseUnitsFromFont(int alphabetWidth, int height)
{
    return {(alphabetWidth / 26 + 1) / 2, height};
}

int MulDivRound(int value, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = std::llabs(denominator) / 2;
    const bool negative = (product < 0) != (denominator < 0);
    // The product is taken in long long so value * numerator cannot overflow; half the divisor is
    // added to the magnitude, so -7 * 1 / 2 gives -4 and 7 / 2 gives 4.
    const long long magnitude = (std::llabs(product) + half) / std::llabs(denominator);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

int DialogUnitsToPixelsX(int units, const DialogBaseUnits& base)
{
    return MulDivRound(units, base.x, 4);
}

int DialogUnitsToPixelsY(int units, const DialogBaseUnits& base)
{
    return MulDivRound(units, base.y, 8);
}
