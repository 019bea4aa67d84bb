#pragma once

#include <QPixmap>

// The program's bitmaps, drawn at run time instead of being shipped as files.
inline constexpr int kMessageBitmapId = 142; // the picture of the message dialog, 48 x 48

// The bitmap with that id; a null pixmap for an id the program does not know.
[[nodiscard]] QPixmap LoadProgramBitmap(int id);
