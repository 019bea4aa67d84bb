/*
 * Stores and finds control ids on widgets, and reads, writes and tests a control's text by its
 * widget type. An id lives in a dynamic property and in the objectName, and FindDlgItem scans the
 * dialog's descendants for the property. ControlText and SetControlText branch by qobject_cast,
 * sending multi-line edits through the stored-text functions first. IsControlFilled builds on
 * ControlText.
 */
#include "qel/shell/dialogs/DlgItem.h"

#include "qel/shell/dialogs/MultiLineField.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVariant>

void AssignCtrlId(QWidget* widget, int id)
{
    if (!widget)
        return;
    widget->setProperty(kCtrlIdProperty, id);
    widget->setObjectName(QString::number(id));
}

int CtrlId(const QWidget* widget, int fallback)
{
    if (!widget)
        return fallback;
    const QVariant v = widget->property(kCtrlIdProperty);
    // A widget given no id has an invalid property and gets the fallback; an id of 0 is stored and
    // returned as 0.
    return v.isValid() ? v.toInt() : fallback;
}

QWidget* FindDlgItem(const QWidget* dialog, int id)
{
    if (!dialog)
        return nullptr;
    // findChildren searches recursively, so a control inside a group box is found too; when ids
    // are shared, the first match in that list wins.
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        const QVariant v = w->property(kCtrlIdProperty);
        if (v.isValid() && v.toInt() == id)
            return w;
    }
    return nullptr;
}

std::string ControlText(const QWidget* control)
{
    // Multi-line edits are tested first, so their text comes from TextToSave and never from the
    // casts below.
    if (IsMultiLineEdit(control))
        return TextToSave(control);
    QString text;
    // QAbstractSpinBox covers date and number boxes; a control matching no cast falls back to its
    // "text" property, which gives an empty text when the widget has none.
    if (auto* e = qobject_cast<const QLineEdit*>(control))
        text = e->text();
    else if (auto* c = qobject_cast<const QComboBox*>(control))
        text = c->currentText();
    else if (auto* s = qobject_cast<const QAbstractSpinBox*>(control))
        text = s->text();
    else if (auto* b = qobject_cast<const QAbstractButton*>(control))
        text = b->text();
    else if (auto* l = qobject_cast<const QLabel*>(control))
        text = l->text();
    else if (auto* g = qobject_cast<const QGroupBox*>(control))
        text = g->title();
    else if (control)
        text = control->property("text").toString();
    return text.toStdString();
}

void SetControlText(QWidget* control, const std::string& utf8)
{
    if (IsMultiLineEdit(control)) {
        ShowStoredText(control, utf8);
        return;
    }
    const QString text = QString::fromStdString(utf8);
    if (auto* e = qobject_cast<QLineEdit*>(control))
        e->setText(text);
    else if (auto* c = qobject_cast<QComboBox*>(control)) {
        // A non-editable combo can only select an entry: findText gives -1 for a text that no
        // entry shows, and index -1 clears the selection.
        if (c->isEditable())
            c->setEditText(text);
        else
            c->setCurrentIndex(c->findText(text));
    } else if (auto* b = qobject_cast<QAbstractButton*>(control))
        b->setText(text);
    else if (auto* l = qobject_cast<QLabel*>(control))
        l->setText(text);
    else if (auto* g = qobject_cast<QGroupBox*>(control))
        g->setTitle(text);
    else if (control)
        control->setProperty("text", text);
}

bool IsControlFilled(const QWidget* control)
{
    if (!control)
        return false;
    // Controls that know better (a date picker holding no date still shows a text) say so
    // through their property "filled".
    const QVariant said = control->property("filled");
    if (said.isValid())
        return said.toBool();
    // A list combo counts as filled by its selection alone, so an entry with empty text still
    // fills it.
    if (auto* c = qobject_cast<const QComboBox*>(control); c && !c->isEditable())
        return c->currentIndex() >= 0;
    return !QString::fromStdString(ControlText(control)).trimmed().isEmpty();
}

QPoint ControlScreenCentre(const QWidget* control)
{
    // The control must not be null. For a 75 x 21 control, rect() starts at 0, so the point is (75
    // / 2, 21 / 2) = (37, 10) before mapToGlobal.
    const QRect r = control->rect();
    // Integer halves of the exclusive rectangle, as the messages have always been placed.
    return control->mapToGlobal(QPoint((r.left() + r.left() + r.width()) / 2,
                                       (r.top() + r.top() + r.height()) / 2));
}
