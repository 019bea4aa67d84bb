#include "qel/shell/dialogs/TextLimit.h"

#include "qel/data/ShowMessage.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/dialogs/MultiLineField.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

// The limit the control was given, and, for a multi-line edit, the length it may reach now:
// the limit, or the length of a longer stored text shown in it. A multi-line text is measured
// as it will be saved, where a line break may be "\r\n", two characters; lengths are counted
// in UTF-16 units, as a line edit counts them, so a letter beyond U+FFFF counts two.
constexpr char kLimitProperty[] = "textLimit";
constexpr char kCeilingProperty[] = "textCeiling";

qsizetype Utf16Length(const std::string& text)
{
    return QString::fromStdString(text).size();
}

qsizetype TextLength(const QWidget* control)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text().size();
    if (IsMultiLineEdit(control))
        return Utf16Length(TextToSave(control));
    return 0;
}

// Takes back the end of what was just put into the document, as much as goes beyond the
// ceiling: the clerk keeps what fits of a typed or pasted text, the text after it stays. A
// line break put in is saved in the text's line-break form, and weighs as much.
void CutBeyondCeiling(QPlainTextEdit* edit, int position, int added)
{
    const int ceiling = edit->property(kCeilingProperty).toInt();
    QTextDocument* document = edit->document();
    const MultiLineText stored = StoredTextOf(edit);
    const auto lineBreakLength = static_cast<int>(Utf16Length(stored.LineBreak()));
    int end = std::min(position + added, document->characterCount() - 1);
    // Each character put in weighs what it adds to the saved text; where the save draws the
    // changed stretch otherwise (beside a break of another form), a further round cuts the rest.
    while (end > position) {
        int excess = static_cast<int>(Utf16Length(stored.Saved(HeldText(edit)))) - ceiling;
        if (excess <= 0)
            return;
        int start = end;
        for (; start > position && excess > 0; --start) {
            const QChar c = document->characterAt(start - 1);
            const bool lineBreak = c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
            excess -= lineBreak ? lineBreakLength : 1;
        }
        QTextCursor cursor(document);
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        end = start;
    }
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
    const int limit = TextLimitOf(edit);
    edit->setProperty(kCeilingProperty, std::max(limit, static_cast<int>(Utf16Length(text))));
    ShowStoredText(edit, text);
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
