#pragma once

#include "qel/shell/controls/ColorRef.h"

// Colours of the main window's texts.
inline constexpr ColorRef kColourConnected = 0x60361C;     // dark blue
inline constexpr ColorRef kColourDisconnected = 0x1F0BE3;  // red
