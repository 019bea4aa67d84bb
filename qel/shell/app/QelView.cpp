/*
 * Paints the main window's client area. The constructor takes over the background picture's
 * decoding, or starts it. Picture waits for the decoding on first use and keeps the result, so
 * only the first paint can block. OnInitialUpdate makes the font and calls UpdateStatus, which
 * builds the version and connection texts from theDb and theSettings and asks for a repaint.
 * OnDraw stretches the picture, caching one scaled copy per size, and draws the texts at fixed
 * offsets.
 */
#include "qel/shell/app/QelView.h"

#include "common/records/AppSettings.h"
#include "qel/data/AgentDataAccess.h"
#include "qel/shell/app/AppPictures.h"
#include "qel/shell/app/FileVersionInfo.h"
#include "qel/shell/app/ShellColours.h"
#include "qel/shell/controls/QtColor.h"

#include <QtGui/QPainter>

CQelView::CQelView(QWidget* parent, std::future<QImage> picture)
    : QWidget(parent)
    // Decoded on another thread while the main window is built and shown.
    , decoding_(picture.valid() ? std::move(picture) : StartReadingBackgroundPicture())
{
    // OnDraw fills every pixel with either the picture or the window brush, so Qt need not clear
    // the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setObjectName(QStringLiteral("CQelView"));
}

void CQelView::OnInitialUpdate()
{
    // Arial bold at a cell height of 30 pixels; Liberation Sans stands in where Arial is absent.
    font_ = QFont(QStringLiteral("Arial"));
    font_.setPixelSize(26);
    font_.setBold(true);
    UpdateStatus();
}

void CQelView::UpdateStatus()
{
    versionText_ = QStringLiteral("Ver. ")
                   + QString::fromStdString(CFileVersionInfo().GetProductVersion())
                         .replace(QLatin1Char(','), QLatin1Char('.'));
    if (theDb.IsConnected()) {
        statusText_ = QStringLiteral("Baza: Sunteti conectat la server-ul : %1")
                          .arg(QString::fromStdString(theSettings.server));
        statusColour_ = FromColorRef(kColourConnected);
    } else {
        statusText_ = QStringLiteral("Baza: Nu sunteti conectat la nici un server.");
        statusColour_ = FromColorRef(kColourDisconnected);
    }
    update();
}

const QImage& CQelView::Picture() const
{
    // A future's get may be called only once and leaves it invalid. Later calls skip this branch
    // and return the kept picture_.
    if (decoding_.valid())
        picture_ = decoding_.get();
    return picture_;
}

void CQelView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    OnDraw(painter);
}

void CQelView::OnDraw(QPainter& painter)
{
    const QRect client = rect();
    if (Picture().isNull()) {
        painter.fillRect(client, palette().window());
    } else {
        // Rescales only when the size changes, for example from 800×600 to 1024×768. Repaints at
        // the same size reuse the cached pixmap.
        if (scaled_.size() != client.size())
            scaled_ = QPixmap::fromImage(Picture().scaled(client.size(), Qt::IgnoreAspectRatio,
                                                         Qt::SmoothTransformation));
        painter.drawPixmap(client.topLeft(), scaled_);
    }

    painter.setFont(font_);
    const auto drawAt = [&](int x, int y, const QString& text) {
        // The text box runs from x to the right edge, and std::max keeps its width at zero or more
        // when x lies past that edge. Single-line text beyond the box is clipped.
        painter.drawText(QRect(x, y, std::max(0, client.right() - x), client.height()),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    };
    painter.setPen(FromColorRef(kColourConnected));
    drawAt(client.left() + 100, client.top() + 150, versionText_);
    painter.setPen(statusColour_);
    // The status line is drawn 78 pixels above the bottom. The agent's name goes 140 pixels above
    // it, in the status colour.
    drawAt(22, client.bottom() - 78, statusText_);
    if (!theSettings.agentName.empty())
        drawAt(22, client.bottom() - 140, QString::fromStdString(theSettings.agentName));
}
