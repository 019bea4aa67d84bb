#pragma once

#include "KeyboardDriver.h"
#include "ScriptedMessages.h"

#include "qel/shell/dialogs/DlgItem.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Walks a dialog's fields from the keyboard as a clerk who only moves on and types nothing:
// what a dialog keeps must come out of such a walk as it went in.
namespace tarvo::test {

// The control that holds the focus: the combo or the date for the edit inside it.
inline QWidget* FocusedControl()
{
    QWidget* focus = QApplication::focusWidget();
    for (QWidget* w = focus; w != nullptr; w = w->parentWidget())
        if (qobject_cast<QComboBox*>(w) != nullptr || qobject_cast<QAbstractSpinBox*>(w) != nullptr)
            return w;
    return focus;
}

// A field where Enter ends the entry and moves on: an edit, a text of several lines, a combo, a
// date or number field. Not a button (Enter presses it), a check box nor a list.
inline bool IsInputField(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) != nullptr || qobject_cast<const QPlainTextEdit*>(w) != nullptr ||
           qobject_cast<const QTextEdit*>(w) != nullptr || qobject_cast<const QComboBox*>(w) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(w) != nullptr;
}

// "control 1012" for a control with an id, else its class.
inline std::string ControlName(const QWidget* w)
{
    if (w == nullptr)
        return "nothing";
    if (CtrlId(w) > 0)
        return "control " + std::to_string(CtrlId(w));
    return w->metaObject()->className();
}

// Walks the tab chain from the focused control until it comes back to a control already
// visited. With Enter, Enter is pressed in the input fields and Tab on every other stop, so
// that no button is pressed; with Tab or Shift+Tab, that key at every stop. The controls
// visited, in order; a failure when the focus leaves the dialog or the dialog closes.
inline std::vector<QWidget*> WalkFields(QWidget& dialog, const LeavingKey& key)
{
    std::vector<QWidget*> visited;
    for (int step = 0; step < 300; ++step) {
        QWidget* control = FocusedControl();
        if (!dialog.isVisible() || control == nullptr || !dialog.isAncestorOf(control)) {
            ADD_FAILURE() << key.name << " after " << ControlName(visited.empty() ? nullptr : visited.back())
                          << " left the dialog";
            break;
        }
        if (std::find(visited.begin(), visited.end(), control) != visited.end())
            break;
        visited.push_back(control);
        // Enter would press a button: every stop but a field is left with Tab.
        const LeavingKey& pressed = key.key == Qt::Key_Return && !IsInputField(control) ? kTabKey : key;
        Press(dialog, pressed.key, pressed.modifiers);
    }
    return visited;
}

// The input fields that Tab can reach (enabled, shown, taking the focus by Tab) but that are
// not among the visited controls, by name: a walk that ends early misses some.
inline std::vector<std::string> FieldsMissed(const QWidget& dialog, const std::vector<QWidget*>& visited)
{
    std::vector<std::string> missed;
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        if (!IsInputField(w) || w->focusProxy() != nullptr || !(w->focusPolicy() & Qt::TabFocus) ||
            !w->isEnabled() || !w->isVisibleTo(&dialog))
            continue;
        // The edit of a combo or a date is walked with its control.
        if (qobject_cast<QComboBox*>(w->parentWidget()) != nullptr ||
            qobject_cast<QAbstractSpinBox*>(w->parentWidget()) != nullptr)
            continue;
        if (std::find(visited.begin(), visited.end(), w) == visited.end())
            missed.push_back(ControlName(w));
    }
    return missed;
}

// Walks the dialog from the field it opened on and checks that every input field was passed.
inline void WalkEveryField(QWidget& dialog, const LeavingKey& key)
{
    const std::vector<QWidget*> visited = WalkFields(dialog, key);
    EXPECT_EQ(FieldsMissed(dialog, visited), std::vector<std::string>{}) << "walking with " << key.name;
}

// A stored record walked with each leaving key in turn, then saved, against a scripted data
// access that keeps what every save hands it.
struct StoredRecordWalk {
    // Shows a new editor on the stored record; it lives as long as the pointer.
    std::function<std::shared_ptr<QWidget>()> open;
    // How many saves the data access has been handed so far.
    std::function<std::size_t()> saveCount;
    // Checks the last save against the record as stored.
    std::function<void()> expectLastSaveAsStored;
    int saveButton = 1003;
};

// Each walk, Enter, Tab and Shift+Tab, passes every field, and "&Salveaza" then hands exactly
// one save, which holds the record as stored.
inline void ExpectWalksSaveTheStoredRecord(const StoredRecordWalk& walk, const ScriptedMessages& messages)
{
    for (const LeavingKey& key : kLeavingKeys) {
        SCOPED_TRACE(key.name);
        const std::shared_ptr<QWidget> editor = walk.open();
        ASSERT_NE(editor, nullptr);
        WalkEveryField(*editor, key);
        const std::size_t before = walk.saveCount();
        EnterOn(*editor, walk.saveButton);
        ASSERT_EQ(walk.saveCount(), before + 1) << testing::PrintToString(messages.Texts());
        walk.expectLastSaveAsStored();
    }
}

}  // namespace tarvo::test
