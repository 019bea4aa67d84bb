/*
 * Keeps a multi-line field's stored text as a dynamic property beside its document. The text to
 * save is then rebuilt from that stored text and what the field holds now. ShowStoredText sets the
 * property; StoredTextOf and TextToSave read it back and give an empty stored text until it is
 * set.
 */
#include "qel/shell/dialogs/MultiLineField.h"

#include <QByteArray>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>
#include <QVariant>

namespace {

// The stored text, as the bytes it was given in.
constexpr char kStoredTextProperty[] = "storedText";

// Covers QPlainTextEdit and QTextEdit only. Any other widget, or null, gives null, and that is
// what marks a control as not multi-line.
const QTextDocument* DocumentOf(const QWidget* edit)
{
    if (auto* p = qobject_cast<const QPlainTextEdit*>(edit))
        return p->document();
    if (auto* t = qobject_cast<const QTextEdit*>(edit))
        return t->document();
    return nullptr;
}

}  // namespace

bool IsMultiLineEdit(const QWidget* control)
{
    return DocumentOf(control) != nullptr;
}

void ShowStoredText(QWidget* edit, const std::string& stored)
{
    if (!IsMultiLineEdit(edit))
        return;
    // The property is set before the document is filled, because filling it fires contentsChange,
    // and the handler TextLimit connects there reads StoredTextOf.
    edit->setProperty(kStoredTextProperty, QByteArray::fromStdString(stored));
    const QString shown = QString::fromStdString(MultiLineText(stored).Shown());
    if (auto* p = qobject_cast<QPlainTextEdit*>(edit))
        p->setPlainText(shown);
    else if (auto* t = qobject_cast<QTextEdit*>(edit))
        t->setPlainText(shown);
}

MultiLineText StoredTextOf(const QWidget* edit)
{
    return MultiLineText(edit != nullptr ? edit->property(kStoredTextProperty).toByteArray().toStdString()
                                         : std::string());
}

std::string HeldText(const QWidget* edit)
{
    const QTextDocument* document = DocumentOf(edit);
    if (document == nullptr)
        return {};
    // The raw text, not toPlainText(): that one would also turn U+2028 into "\n" and a
    // no-break space into a blank.
    QString held = document->toRawText();
    held.replace(QChar::ParagraphSeparator, u'\n');
    return held.toStdString();
}

std::string TextToSave(const QWidget* edit)
{
    return StoredTextOf(edit).Saved(HeldText(edit));
}
