#include "qel/shell/dialogs/TextLimit.h"

#include "qel/data/ShowMessage.h"
#include "qel/shell/dialogs/DlgItem.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

// The limit the control was given, and, for a multi-line edit, the length it may reach now:
// the limit, or the length of a longer stored text shown in it.
constexpr char kLimitProperty[] = "textLimit";
constexpr char kCeilingProperty[] = "textCeiling";

qsizetype TextLength(const QWidget* control)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text().size();
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(control))
        return edit->toPlainText().size();
    return 0;
}

// Takes back the end of what was just put into the document, as much as goes beyond the
// ceiling: the clerk keeps what fits of a typed or pasted text, the text after it stays.
void CutBeyondCeiling(QPlainTextEdit* edit, int position, int added)
{
    const int ceiling = edit->property(kCeilingProperty).toInt();
    QTextDocument* document = edit->document();
    const int length = document->characterCount() - 1;
    if (added <= 0 || length <= ceiling)
        return;
    const int end = std::min(position + added, length);
    const int start = std::max(end - (length - ceiling), position);
    if (start >= end)
        return;
    QTextCursor cursor(document);
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

}  // namespace

void LimitText(QLineEdit* edit, int limit)
{
    edit->setMaxLength(limit);
    edit->setProperty(kLimitProperty, limit);
}

void LimitText(QPlainTextEdit* edit, int limit)
{
    edit->setProperty(kLimitProperty, limit);
    edit->setProperty(kCeilingProperty, limit);
    QObject::connect(edit->document(), &QTextDocument::contentsChange, edit,
                     [edit](int position, int, int added) { CutBeyondCeiling(edit, position, added); });
}

void SetLimitedText(QLineEdit* edit, const std::string& text)
{
    const QString shown = QString::fromStdString(text);
    if (shown.size() > edit->maxLength())
        edit->setMaxLength(static_cast<int>(shown.size()));
    edit->setText(shown);
}

void SetLimitedText(QPlainTextEdit* edit, const std::string& text)
{
    const QString shown = QString::fromStdString(text);
    const int limit = TextLimitOf(edit);
    edit->setProperty(kCeilingProperty, std::max(limit, static_cast<int>(shown.size())));
    edit->setPlainText(shown);
}

int TextLimitOf(const QWidget* control)
{
    return control != nullptr ? control->property(kLimitProperty).toInt() : 0;
}

int ValidateTextLimits(QWidget* dialog)
{
    for (QWidget* control : dialog->findChildren<QWidget*>()) {
        const int limit = TextLimitOf(control);
        if (limit <= 0 || TextLength(control) <= limit)
            continue;
        control->setFocus(Qt::OtherFocusReason);
        const QPoint centre = ControlScreenCentre(control);
        ShowMessageAt(centre.x(), centre.y(),
                      QString::fromUtf8(kTextTooLongMessage).arg(limit).toStdString());
        return 0;
    }
    return 1;
}
