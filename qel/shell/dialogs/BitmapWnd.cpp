/*
 * Shows one program bitmap, fitted into a 48 x 48 square, from the widget's top left corner.
 */
#include "qel/shell/dialogs/BitmapWnd.h"

#include "qel/shell/dialogs/ProgramBitmaps.h"

#include <QPainter>

namespace {
constexpr int kImageSize = 48;
}

CBitmapWnd::CBitmapWnd(QWidget* parent)
    : QWidget(parent)
{
    setMinimumSize(kImageSize, kImageSize);
}

void CBitmapWnd::SetBitmap(int resourceId)
{
    m_image = LoadProgramBitmap(resourceId);
    // Scaling keeps the aspect ratio, so a non-square image ends up smaller than 48 on one side.
    if (!m_image.isNull() && m_image.size() != QSize(kImageSize, kImageSize))
        m_image = m_image.scaled(kImageSize, kImageSize, Qt::KeepAspectRatio,
                                 Qt::SmoothTransformation);
    update();
}

QSize CBitmapWnd::sizeHint() const
{
    return {kImageSize, kImageSize};
}

void CBitmapWnd::paintEvent(QPaintEvent* /*event*/)
{
    // With no image, nothing is painted.
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_image);
}
