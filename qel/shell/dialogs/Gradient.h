#pragma once

#include "qel/shell/controls/ColorRef.h"

#include <vector>

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

[[nodiscard]] constexpr Rgb ColorRefToRgb(ColorRef c)
{
    return {ColorRefRed(c), ColorRefGreen(c), ColorRefBlue(c)};
}

// The dialogs' background: a diagonal gradient from the top left corner, darker blue there.
inline constexpr ColorRef kGradientColor1 = 0xFB9C8F;
inline constexpr ColorRef kGradientColor2 = 0xFEEBE8;

// The gradient is drawn as one-pixel lines parallel to the diagonal from the bottom left to the
// top right corner; line e (1 for the line at the top left corner) takes for each component
// c1 + (c2 - c1) * e / (width + height), with integer division.
[[nodiscard]] Rgb GradientLineColor(ColorRef c1, ColorRef c2, int line, int width, int height);

// The line that pixel (x, y) of a width x height area lies on.
[[nodiscard]] constexpr int GradientLineOfPixel(int x, int y) { return x + y + 1; }

// Colours of every line of a width x height area, indexed by line number (index 0 unused), so
// that a painter can fill the area with one lookup per pixel. Empty for an empty area.
[[nodiscard]] std::vector<Rgb> GradientLineColors(ColorRef c1, ColorRef c2, int width, int height);
