/*
 * Draws the zoom on the screen with a frameless top-level window that ignores input, filled black
 * and masked to a ring, and moved and reshaped once for each frame of ZoomOutlines. Flush lets Qt
 * process pending events between the sleeps so each frame reaches the screen. The window exists
 * only for the length of one DrawZoom call.
 */
#include "qel/shell/dialogs/ZoomOutline.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QRegion>
#include <QThread>
#include <QWidget>

#include <algorithm>

namespace {

constexpr int kPenWidth = 2;

void Flush()
{
    // User input events are excluded, so they stay queued and are not handled during the
    // animation.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

bool PlatformDrawsZoom()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform == QLatin1String("windows") ||
           platform == QLatin1String("cocoa");
}

void DrawZoom(const ZoomRect& start, const ZoomRect& end, int steps, int delayMs)
{
    QWidget outline(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                 Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus |
                                 Qt::BypassWindowManagerHint);
    outline.setAttribute(Qt::WA_ShowWithoutActivating);
    outline.setAutoFillBackground(true);
    QPalette palette = outline.palette();
    palette.setColor(QPalette::Window, Qt::black);
    outline.setPalette(palette);

    Flush();
    QThread::msleep(50);
    for (const ZoomRect& r : ZoomOutlines(start, end, steps)) {
        // Each side is at least 1 pixel, so the 1 x 1 far end of a zoom still gives a valid
        // geometry and mask.
        const int width = std::max(1, r.right - r.left);
        const int height = std::max(1, r.bottom - r.top);
        QRegion ring(0, 0, width, height);
        // The hole is cut only when both sides exceed twice the pen width. A 30 x 20 frame keeps a
        // 26 x 16 hole at (2, 2); a smaller frame is drawn solid.
        if (width > 2 * kPenWidth && height > 2 * kPenWidth)
            ring -= QRegion(kPenWidth, kPenWidth, width - 2 * kPenWidth, height - 2 * kPenWidth);
        outline.setGeometry(r.left, r.top, width, height);
        outline.setMask(ring);
        if (!outline.isVisible())
            outline.show();
        Flush();
        // A negative delay is clamped to 0.
        QThread::msleep(static_cast<unsigned long>(std::max(0, delayMs)));
    }
    // The window is hidden and the events flushed before returning, so the last frame is not left
    // on the screen.
    outline.hide();
    Flush();
}
