/*
 * Drives Qt windows from tests. WithNextModal polls every 20 ms for a popup or modal widget other
 * than the one on top when it began, and hands it to a callback. VisibleTexts gathers the readable
 * strings of a window and its visible children. The timer fires inside the event loop that a modal
 * exec() runs, so the callback acts while open() is still blocked.
 */
#include "QtDialogDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>

namespace tarvo::test {
namespace {

constexpr int kWaitMs = 5000;

QWidget* TopWindow()
{
    // Popups come first because an open menu is a popup, not a modal widget.
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    return QApplication::activeModalWidget();
}

}  // namespace

bool WithNextModal(const std::function<void()>& open, const std::function<void(QWidget*)>& inside)
{
    // A modal already on top before open() is not mistaken for the new one.
    QWidget* const before = TopWindow();
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* window = TopWindow();
        if (seen || !window || window == before)
            return;
        // seen keeps inside from running twice if another tick arrives while it works.
        seen = true;
        poll.stop();
        inside(window);
    });
    poll.start(20);
    open();
    // Menus pop up without a loop of their own: open() is back before they are read.
    const QDeadlineTimer deadline(kWaitMs);
    // After a blocking exec() this loop ends at once because seen is already true; otherwise it
    // gives up after 5000 ms and returns false.
    while (!seen && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    poll.stop();
    return seen;
}

std::vector<std::string> VisibleTexts(const QWidget* window)
{
    std::vector<std::string> texts;
    const auto add = [&](const QString& text) {
        if (!text.isEmpty())
            texts.push_back(text.toStdString());
    };
    add(window->windowTitle());
    QList<const QWidget*> widgets{window};
    for (const QWidget* child : window->findChildren<QWidget*>()) {
        // isVisibleTo counts children that would show with the window, even while the window
        // itself is hidden.
        if (child->isVisibleTo(window))
            widgets.append(child);
    }
    for (const QWidget* w : widgets) {
        add(w->toolTip());
        // These branches exclude one another; tabs, lists and menus below are checked on every
        // widget.
        if (const auto* label = qobject_cast<const QLabel*>(w))
            add(label->text());
        else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            add(button->text());
        else if (const auto* group = qobject_cast<const QGroupBox*>(w))
            add(group->title());
        else if (const auto* combo = qobject_cast<const QComboBox*>(w))
            for (int i = 0; i < combo->count(); ++i)
                add(combo->itemText(i));
        else if (const auto* header = qobject_cast<const QHeaderView*>(w); header && header->model())
            for (int i = 0; i < header->count(); ++i)
                add(header->model()->headerData(i, header->orientation()).toString());
        if (const auto* tabs = qobject_cast<const QTabWidget*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                add(tabs->tabText(i));
        if (const auto* list = qobject_cast<const QListView*>(w); list && list->model())
            for (int i = 0; i < list->model()->rowCount(list->rootIndex()); ++i)
                add(list->model()->index(i, 0, list->rootIndex()).data().toString());
        if (const auto* menu = qobject_cast<const QMenu*>(w))
            for (const QAction* action : menu->actions())
                add(action->text().section(QLatin1Char('\t'), 0, 0));  // without the shortcut
    }
    return texts;
}

}  // namespace tarvo::test
