#pragma once

#include <QtGui/QIcon>
#include <QtGui/QImage>

#include <future>

// The main program's pictures from its resources, each read with its own format's reader: read
// by file name alone, Qt loads and asks every image plugin (SVG, GIF, ICO, JPEG) first.

// The program's icon (":/qel/res/app.png").
[[nodiscard]] QIcon AppIcon();

// The main window's background picture (":/qel/res/background.jpg"), decoded at its full size;
// a null image when it cannot be read.
[[nodiscard]] QImage ReadBackgroundPicture();

// Starts ReadBackgroundPicture on another thread; where no thread can be started, the reading
// runs when the result is first waited for.
[[nodiscard]] std::future<QImage> StartReadingBackgroundPicture();
