/*
 * Reads whole numbers and digit codes from line edits and refuses bad text. Each reader parses
 * first, then uses IsWholeNumberText to tell a malformed text from a number out of range. On
 * refusal the edit is focused and its text selected, and the message is shown at the edit's
 * centre.
 */
#include "qel/shell/dialogs/NumberField.h"

#include "qel/data/ShowMessage.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/dialogs/NumericText.h"

#include <QLineEdit>

#include <string_view>

namespace {

// Blanks, an optional sign and digits only.
bool IsWholeNumberText(const std::string& text)
{
    const std::string_view body = TrimBlanks(text);
    // For example, " -12 " trims to "-12" and its digits start at index 1. A lone "-" has size 1,
    // which is not more than 1, so it is refused.
    const std::size_t digits = !body.empty() && (body[0] == '+' || body[0] == '-') ? 1 : 0;
    return body.size() > digits && body.find_first_not_of("0123456789", digits) == std::string_view::npos;
}

std::nullopt_t Refuse(QLineEdit& edit, const QString& message)
{
    // Focus and selection are set before the modal message runs, so once it closes the clerk types
    // straight over the refused text.
    edit.setFocus(Qt::OtherFocusReason);
    edit.selectAll();
    const QPoint centre = ControlScreenCentre(&edit);
    ShowMessageAt(centre.x(), centre.y(), message.toStdString());
    return std::nullopt;
}

}  // namespace

std::optional<int> ReadIntegerField(QLineEdit& edit, std::optional<int> emptyValue, int min, int max)
{
    const std::string text = edit.text().toStdString();
    // Only blanks and tabs count as empty here; without an emptyValue, such a text goes on to be
    // parsed.
    if (emptyValue && text.find_first_not_of(" \t") == std::string::npos)
        return emptyValue;
    const std::optional<int> value = ParseWholeNumber(text);
    if (!value && !IsWholeNumberText(text))
        return Refuse(edit, QString::fromUtf8(kNotIntegerMessage));
    // Digits beyond the 4-byte range are a number out of the range, not a wrong text.
    if (!value || *value < min || *value > max)
        return Refuse(edit, QString::fromUtf8(kIntegerRangeMessage).arg(min).arg(max));
    return value;
}

bool CheckIntegerFields(std::initializer_list<IntegerFieldRule> fields)
{
    // Fields without an edit are skipped. The loop stops at the first refusal, so only one message
    // is shown.
    for (const IntegerFieldRule& field : fields)
        if (field.edit != nullptr && !ReadIntegerField(*field.edit, 0, field.min, field.max))
            return false;
    return true;
}

std::optional<std::string> ReadCodeField(QLineEdit& edit, int maxDigits)
{
    const std::string text = edit.text().toStdString();
    if (ParseDigitCode(text, maxDigits))
        return std::string(TrimBlanks(text));
    if (!IsWholeNumberText(text))
        return Refuse(edit, QString::fromUtf8(kNotIntegerMessage));
    // The upper bound is maxDigits nines; with 15 digits the message reads from 0 to
    // 999999999999999.
    return Refuse(edit, QString::fromUtf8(kIntegerRangeMessage)
                            .arg(0)
                            .arg(QString(maxDigits, QLatin1Char('9'))));
}
