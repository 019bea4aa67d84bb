#include "qel/shell/dialogs/FirstField.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace {

bool TakesTyping(const QWidget* w)
{
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return !e->isReadOnly();
    if (auto* s = qobject_cast<const QAbstractSpinBox*>(w))
        return !s->isReadOnly();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w))
        return !p->isReadOnly();
    if (auto* t = qobject_cast<const QTextEdit*>(w))
        return !t->isReadOnly();
    // A list or a tree to pick from takes typing too: it moves to the item typed.
    return qobject_cast<const QComboBox*>(w) != nullptr || qobject_cast<const QAbstractItemView*>(w) != nullptr;
}

bool ReachedByTab(const QWidget* window, const QWidget* w)
{
    // The edit inside a combo or a spin box hands its focus to its owner, which stands for it.
    return window->isAncestorOf(w) && w->focusProxy() == nullptr && (w->focusPolicy() & Qt::TabFocus) != 0 &&
           w->isEnabled() && w->isVisibleTo(window);
}

}  // namespace

QWidget* FirstFieldInTabOrder(QWidget* window)
{
    for (QWidget* w = window->nextInFocusChain(); w != nullptr && w != window; w = w->nextInFocusChain())
        if (ReachedByTab(window, w) && TakesTyping(w))
            return w;
    return nullptr;
}
