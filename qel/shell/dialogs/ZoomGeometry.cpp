/*
 * Computes zoom outlines as plain geometry. ZoomModeRect picks the far end of the zoom,
 * ZoomStepRect interpolates one frame between two rectangles, and ZoomOutlines collects the frames
 * in drawing order.
 */
#include "qel/shell/dialogs/ZoomGeometry.h"

ZoomRect ZoomModeRect(int mode, const ZoomRect& window, ZoomPoint origin)
{
    switch (mode) {
    case ZoomFromOrigin:
        return {origin.x, origin.y, origin.x + 1, origin.y + 1};
    case ZoomFromCentre: {
        // Integer halves: a left of 10 and a right of 21 give an x of 15, so the result is the 1 x
        // 1 rectangle from 15 to 16.
        const int x = (window.left + window.right) / 2;
        const int y = (window.top + window.bottom) / 2;
        return {x, y, x + 1, y + 1};
    }
    default:
        return window;
    }
}

ZoomRect ZoomStepRect(const ZoomRect& start, const ZoomRect& end, int step, int steps)
{
    if (steps <= 0)
        return end;
    // Widened so that large screen co-ordinates cannot overflow the product.
    const auto at = [&](int a, int b) {
        return static_cast<int>(a + static_cast<long long>(b - a) * step / steps);
    };
    return {at(start.left, end.left), at(start.top, end.top), at(start.right, end.right),
            at(start.bottom, end.bottom)};
}

std::vector<ZoomRect> ZoomOutlines(const ZoomRect& start, const ZoomRect& end, int steps)
{
    std::vector<ZoomRect> outlines;
    // With 25 steps, i runs from 0 to 24. For a left edge going from 0 to 100, frame 12 is 0 + 100
    // * 12 / 25 = 48. Zero or negative steps give no frames.
    for (int i = 0; i < steps; ++i)
        outlines.push_back(ZoomStepRect(start, end, i, steps));
    return outlines;
}
