#pragma once

#include <QPoint>
#include <QWidget>

#include <string>

// Control ids. Every control of a dialog carries the numeric id that the program's code uses
// for it (1 "OK", 2 "Cancel", 1015 the message text, ...), held in the widget's property
// "ctrlId"; the objectName is set to the decimal id too, so QObject::findChild finds it. Code
// and tests address controls only through these ids:
//
//     auto* user = SetCtrlId(new QLineEdit(this), 1104);
//     FindDlgItem(dialog, 1104);              // or CDialogEx::GetDlgItem(1104)
//
// Several controls may share an id (labels and group boxes use -1); a lookup returns the first
// in the dialog's creation order.

inline constexpr char kCtrlIdProperty[] = "ctrlId";

// Gives the widget its control id; returns the widget, so that it can wrap a `new`.
template <class W>
W* SetCtrlId(W* widget, int id);

void AssignCtrlId(QWidget* widget, int id);

// The widget's control id; `fallback` when it has none.
[[nodiscard]] int CtrlId(const QWidget* widget, int fallback = 0);

// The first descendant of `dialog` with that id, nullptr when there is none.
[[nodiscard]] QWidget* FindDlgItem(const QWidget* dialog, int id);

// The text a control shows: an edit's text, a combo's current text, a button's or label's
// caption, a group box's title, a spin or date box's text; otherwise the widget's "text"
// property when it has one. UTF-8. A multi-line edit gives the text it would save, and is set
// as a stored text (MultiLineField.h).
[[nodiscard]] std::string ControlText(const QWidget* control);
// Sets that text; for a combo without an edit field it selects the entry showing the text
// (none when no entry does).
void SetControlText(QWidget* control, const std::string& text);

// Whether a required control counts as filled: a control with the property "filled" (the date
// picker, the multi-column combo) by that value; a combo without an edit field when an entry
// is selected; every other control when its text, trimmed of white space, is not empty.
[[nodiscard]] bool IsControlFilled(const QWidget* control);

// The centre of the control's rectangle on the screen, where messages about it point.
[[nodiscard]] QPoint ControlScreenCentre(const QWidget* control);

template <class W>
W* SetCtrlId(W* widget, int id)
{
    AssignCtrlId(widget, id);
    return widget;
}
