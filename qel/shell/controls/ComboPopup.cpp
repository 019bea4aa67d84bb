#include "qel/shell/controls/ComboPopup.h"

#include "qel/shell/controls/WindowAltKey.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>

ComboPopup::ComboPopup(QWidget* combo) : QListView(nullptr), combo_(combo)
{
    setWindowFlags(Qt::Popup);
    setFocusPolicy(Qt::NoFocus);
    setUniformItemSizes(true);
    setMouseTracking(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void ComboPopup::ShowUnder(QWidget* combo, int width)
{
    const int rows = model() != nullptr ? std::min(model()->rowCount(), kVisibleRows) : 0;
    const int rowHeight = std::max(sizeHintForRow(0), fontMetrics().height() + 3);
    const int height = std::max(rows, 1) * rowHeight + 2 * frameWidth();
    QPoint pos = combo->mapToGlobal(QPoint(0, combo->height()));
    QScreen* screen = combo->screen();
    if (screen != nullptr) {
        const QRect area = screen->availableGeometry();
        width = std::min(width, area.width());
        if (pos.x() + width > area.right() + 1)
            pos.setX(std::max(area.left(), area.right() + 1 - width));
        if (pos.y() + height > area.bottom() + 1)
            pos.setY(combo->mapToGlobal(QPoint(0, 0)).y() - height);
    }
    setGeometry(pos.x(), pos.y(), width, height);
    if (!isVisible())
        show();
}

void ComboPopup::keyPressEvent(QKeyEvent* event)
{
    if (IsWindowAltKey(*event)) {
        // Alt is the window's (a button's or a label's letter), never the list's: the list
        // closes as a click elsewhere closes it, keeping what the edit holds. Closed on the Alt
        // key itself, the letter that follows is the window's shortcut, as with the list closed;
        // the combo is told, so that Down or Up with that Alt does not open the list again.
        // Alt+Down and Alt+Up (Alt held since the list opened) only close it: on the combo
        // Alt+Down would open it again.
        hide();
        if (event->key() == Qt::Key_Alt)
            emit ClosedByAltKey();
        if (event->key() == Qt::Key_Alt || event->key() == Qt::Key_Down || event->key() == Qt::Key_Up)
            event->accept();
        else
            QApplication::sendEvent(combo_, event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        QListView::keyPressEvent(event);
        if (currentIndex().isValid())
            emit Highlighted(currentIndex().row());
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter takes the highlighted row, then goes on to the combo, which closes the list and
        // moves to the next control as it does on a closed list.
        if (currentIndex().isValid())
            emit Highlighted(currentIndex().row());
        break;
    case Qt::Key_Escape:
    case Qt::Key_F4:
        // Closing the list is all the key does: the dialog never sees it.
        hide();
        emit Cancelled();
        event->accept();
        return;
    default:
        break;
    }
    // Typing goes on in the combo's edit.
    QApplication::sendEvent(combo_, event);
}

void ComboPopup::mouseReleaseEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid()) {
        emit Picked(index.row());
        return;
    }
    QListView::mouseReleaseEvent(event);
}

void ComboPopup::hideEvent(QHideEvent* event)
{
    QListView::hideEvent(event);
    emit Hidden();
}
