#include "common/qtromanian/MessageBoxTitle.h"

#include <QApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>

#include <algorithm>

namespace {

// The title bar's icon, its close, maximise and minimise buttons and its margins, each about a
// square of the bar's height.
constexpr int kTitleBarSquares = 5;
// The bar's height beyond that of its text.
constexpr int kTitleBarPadding = 12;

}  // namespace

int TitleBarWidth(const QMessageBox& box)
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(box.windowTitle()) + kTitleBarSquares * (metrics.height() + kTitleBarPadding);
}

void MakeRoomForTitle(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    int wanted = TitleBarWidth(box);
    if (const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen())
        wanted = std::min(wanted, screen->availableGeometry().width());
    const QMargins margins = grid->contentsMargins();
    const int room = wanted - margins.left() - margins.right();
    if (room <= 0)
        return;
    // A row of its own across the box: the box takes the room as its least width.
    grid->addItem(new QSpacerItem(room, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
        grid->columnCount());
}
