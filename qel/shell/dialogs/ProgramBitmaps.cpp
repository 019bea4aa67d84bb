#include "qel/shell/dialogs/ProgramBitmaps.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// An information sign in the blues of the dialogs' background: a round badge with a white "i"
// drawn from shapes, so that it looks the same whatever fonts the machine has.
QPixmap DrawMessageBitmap()
{
    constexpr int size = 48;
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    const QRectF badge(3.0, 3.0, 42.0, 42.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 60, 50));
    p.drawEllipse(badge.translated(1.5, 2.0));

    QLinearGradient fill(badge.topLeft(), badge.bottomRight());
    fill.setColorAt(0.0, QColor(0x6F, 0x84, 0xF0));
    fill.setColorAt(1.0, QColor(0x1F, 0x33, 0xA6));
    p.setBrush(fill);
    p.setPen(QPen(QColor(0x17, 0x24, 0x7A), 1.5));
    p.drawEllipse(badge);

    QLinearGradient shine(0.0, 5.0, 0.0, 26.0);
    shine.setColorAt(0.0, QColor(255, 255, 255, 150));
    shine.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawEllipse(QRectF(10.0, 5.5, 28.0, 20.0));

    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(20.5, 10.5, 7.0, 7.0));
    QPainterPath stem;
    stem.addRoundedRect(QRectF(20.5, 20.0, 7.0, 18.0), 2.0, 2.0);
    p.drawPath(stem);
    p.drawRoundedRect(QRectF(18.0, 20.0, 5.0, 3.0), 1.0, 1.0);
    p.drawRoundedRect(QRectF(18.0, 35.0, 12.0, 3.0), 1.0, 1.0);
    return pixmap;
}

}  // namespace

QPixmap LoadProgramBitmap(int id)
{
    if (id == kMessageBitmapId)
        return DrawMessageBitmap();
    return {};
}
