#pragma once

#include "qel/shell/dialogs/ZoomGeometry.h"

// Draws the zoom of a dialog on the screen: an outline 2 pixels wide that walks from the start
// to the end rectangle in `steps` steps, `delayMs` apart, and leaves nothing behind. The outline
// is a frameless window shaped to a ring, since a Linux screen cannot be drawn on directly.
// Blocks the caller for about 50 + steps x delayMs ms, as the dialogs always have.
void DrawZoom(const ZoomRect& start, const ZoomRect& end, int steps = 25, int delayMs = 10);

// Whether the platform places top-level windows where the program asks: not on the offscreen
// and minimal platforms, not under Wayland (which positions windows itself).
[[nodiscard]] bool PlatformDrawsZoom();
