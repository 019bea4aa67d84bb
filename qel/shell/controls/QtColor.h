#pragma once

#include "qel/shell/controls/ColorRef.h"

#include <QColor>

// Windows colour values (0x00BBGGRR) to Qt colours and back; the high byte is ignored.
[[nodiscard]] QColor FromColorRef(ColorRef color);
[[nodiscard]] ColorRef ToColorRef(const QColor& color);
