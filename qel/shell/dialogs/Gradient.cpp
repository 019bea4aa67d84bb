/*
 * Computes the colours of the diagonal background gradient, one per line of equal x + y.
 */
#include "qel/shell/dialogs/Gradient.h"

Rgb GradientLineColor(ColorRef c1, ColorRef c2, int line, int width, int height)
{
    const int span = width + height;
    const Rgb a = ColorRefToRgb(c1);
    if (span <= 0)
        return a;
    const Rgb b = ColorRefToRgb(c2);
    const auto mix = [&](int from, int to) { return from + (to - from) * line / span; };
    return {mix(a.red, b.red), mix(a.green, b.green), mix(a.blue, b.blue)};
}

std::vector<Rgb> GradientLineColors(ColorRef c1, ColorRef c2, int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};
    // Pixel (width - 1, height - 1) lies on line width + height - 1, the last one.
    std::vector<Rgb> colors(static_cast<std::size_t>(width) + static_cast<std::size_t>(height));
    for (int e = 1; e < width + height; ++e)
        colors[static_cast<std::size_t>(e)] = GradientLineColor(c1, c2, e, width, height);
    return colors;
}
