/*
 * The zoomed dialog base. The origin and mode setters store the state that OpeningStart and
 * ClosingEnd turn into rectangles through ZoomModeRect. showEvent draws the opening zoom once Qt
 * has placed the window. done draws the closing zoom from the frame the dialog had before it was
 * hidden.
 */
#include "qel/shell/dialogs/ResizeDialogEx.h"

#include "qel/shell/dialogs/DialogUnits.h"
#include "qel/shell/dialogs/ZoomOutline.h"

#include <QCursor>
#include <QFontMetrics>
#include <QShowEvent>

CResizeDialogEx::CResizeDialogEx(int templateId, QWidget* parent)
    : QDialog(parent)
    , m_templateId(templateId)
{
}

CResizeDialogEx::CResizeDialogEx(int originX, int originY, int templateId, QWidget* parent)
    : QDialog(parent)
    , m_templateId(templateId)
    , m_origin{originX, originY}
{
}

void CResizeDialogEx::SetZoomOrigin(int x, int y)
{
    m_origin = {x, y};
}

void CResizeDialogEx::SetZoomOriginAtCursor()
{
    const QPoint cursor = QCursor::pos();
    SetZoomOrigin(cursor.x(), cursor.y());
}

void CResizeDialogEx::SetAnimationModes(int openMode, int closeMode)
{
    m_openMode = openMode;
    m_closeMode = closeMode;
}

ZoomRect CResizeDialogEx::OpeningStart(const ZoomRect& window) const
{
    return ZoomModeRect(m_openMode, window, m_origin);
}

ZoomRect CResizeDialogEx::ClosingEnd(const ZoomRect& window) const
{
    return ZoomModeRect(m_closeMode, window, m_origin);
}

QSize CResizeDialogEx::DialogUnitsToPixels(int cx, int cy) const
{
    const QFontMetrics metrics(font());
    // The width of the 52 letters and the font's line height give the base units that both axis
    // conversions use.
    const DialogBaseUnits base = DialogBaseUnitsFromFont(
        metrics.horizontalAdvance(
            QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")),
        metrics.height());
    return {DialogUnitsToPixelsX(cx, base), DialogUnitsToPixelsY(cy, base)};
}

void CResizeDialogEx::ResizeToDialogUnits(int cx, int cy)
{
    // Never smaller than the layout's minimum size hint.
    resize(DialogUnitsToPixels(cx, cy).expandedTo(minimumSizeHint()));
}

void CResizeDialogEx::accept()
{
    done(IdOk);
}

void CResizeDialogEx::reject()
{
    done(IdCancel);
}

void CResizeDialogEx::done(int result)
{
    // Both are read before QDialog::done hides the window; afterwards isVisible would be false and
    // no closing zoom would be drawn.
    const bool zoom = isVisible() && DrawsZoom();
    const ZoomRect window = WindowRect();
    QDialog::done(result);
    if (zoom)
        DrawZoom(window, ClosingEnd(window), m_stepCount, m_stepDelayMs);
}

void CResizeDialogEx::showEvent(QShowEvent* event)
{
    // The base centres the dialog over its parent first, so the zoom ends where it appears.
    QDialog::showEvent(event);
    // Spontaneous shows, sent by the window system such as on a restore, draw no zoom.
    if (event->spontaneous() || !DrawsZoom())
        return;
    const ZoomRect window = WindowRect();
    DrawZoom(OpeningStart(window), window, m_stepCount, m_stepDelayMs);
}

bool CResizeDialogEx::DrawsZoom() const
{
    return m_animate && isWindow() && PlatformDrawsZoom();
}

ZoomRect CResizeDialogEx::WindowRect() const
{
    const QRect r = frameGeometry();
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}
