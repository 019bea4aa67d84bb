#pragma once

#include "qel/shell/dialogs/DlgItem.h"

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <string>

// Drives a dialog from the keyboard as a clerk does. Keys go in through the dialog's window,
// so the application routes them as it routes real ones: to an open drop-down list while one
// is shown, else to the focused control, shortcuts included.
namespace tarvo::test {

// Shows the dialog as the active window.
inline void ShowActive(QWidget& dialog)
{
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
}

inline void Press(QWidget& dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(dialog.windowHandle(), key, modifiers);
}

// The keys that leave a field without typing in it.
struct LeavingKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};
inline const LeavingKey kTabKey{"Tab", Qt::Key_Tab, Qt::NoModifier};
inline const LeavingKey kShiftTabKey{"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier};
inline const LeavingKey kEnterKey{"Enter", Qt::Key_Return, Qt::NoModifier};
inline const LeavingKey kLeavingKeys[] = {kTabKey, kShiftTabKey, kEnterKey};

// Types ASCII text key by key.
inline void TypeKeys(QWidget& dialog, const std::string& text)
{
    for (const char ch : text)
        QTest::keyClick(dialog.windowHandle(), ch);
}

// Types any text key by key: ASCII through the window's keyboard, other letters (the
// Romanian ones) as a keyboard layout sends them, a key event carrying the letter, to the
// focused control.
inline void TypeText(QWidget& dialog, const QString& text)
{
    for (const QChar ch : text) {
        if (ch.unicode() < 0x80) {
            QTest::keyClick(dialog.windowHandle(), static_cast<char>(ch.unicode()));
            continue;
        }
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(focused, &press);
        QApplication::sendEvent(focused, &release);
    }
}

// The control id of the focused control; inner widgets (a combo's edit, a date's none box)
// count as their control. 0 when the focus is outside the dialog or on no control.
inline int FocusedId(const QWidget& dialog)
{
    for (const QWidget* w = QApplication::focusWidget(); w != nullptr && w != &dialog;
         w = w->parentWidget())
        if (CtrlId(w) > 0)
            return CtrlId(w);
    return 0;
}

// Gives the control the focus as Tab would.
inline void FocusOn(const QWidget& dialog, int id)
{
    if (QWidget* control = FindDlgItem(&dialog, id))
        control->setFocus(Qt::TabFocusReason);
}

// Moves the focus into the control with Tab from the control before it in the tab order.
inline void TabInto(QWidget* control)
{
    // Activations asked for earlier are delivered first, so that none takes the window back.
    QApplication::processEvents();
    QWidget* window = control->window();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }));
    QWidget* before = control->previousInFocusChain();
    while (before != control && !((before->focusPolicy() & Qt::TabFocus) && before->isVisible() &&
                                  before->isEnabled()))
        before = before->previousInFocusChain();
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(control->hasFocus()) << "Tab from control " << CtrlId(before);
}

// Gives the button the focus and presses Enter on it.
inline void EnterOn(QWidget& dialog, int buttonId)
{
    FocusOn(dialog, buttonId);
    Press(dialog, Qt::Key_Return);
}

// Replaces the text of the edit with the control id by typed keys.
inline void Retype(QWidget& dialog, int id, const std::string& text)
{
    FocusOn(dialog, id);
    Press(dialog, Qt::Key_A, Qt::ControlModifier);
    if (text.empty())
        Press(dialog, Qt::Key_Delete);
    TypeKeys(dialog, text);
}

}  // namespace tarvo::test
