#pragma once

#include <vector>

// Rectangles of the zoom outline that a dialog draws when it opens and closes. Screen
// co-ordinates; right and bottom are exclusive, as the window rectangles they come from.
struct ZoomRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const ZoomRect&, const ZoomRect&) = default;
};

struct ZoomPoint {
    int x = 0;
    int y = 0;
};

// Animation modes of a dialog: the far end of the zoom is the origin point, the window's own
// centre, or (any other value) the window rectangle itself, which draws no movement.
enum ZoomMode : int { ZoomFromOrigin = 0, ZoomFromCentre = 1 };

// The far end of the zoom for a mode: a 1 x 1 rectangle at the origin (mode 0), at the centre
// of the window rectangle with integer halves (mode 1), or the window rectangle (other modes).
[[nodiscard]] ZoomRect ZoomModeRect(int mode, const ZoomRect& window, ZoomPoint origin);

// Step i of n: each co-ordinate is start + (end - start) * i / n, truncated towards zero.
[[nodiscard]] ZoomRect ZoomStepRect(const ZoomRect& start, const ZoomRect& end, int step, int steps);

// The outlines drawn from start to end: steps 0 .. steps - 1, so the last one stops short of
// the end rectangle and nothing is left on the screen.
[[nodiscard]] std::vector<ZoomRect> ZoomOutlines(const ZoomRect& start, const ZoomRect& end,
                                                 int steps = 25);
