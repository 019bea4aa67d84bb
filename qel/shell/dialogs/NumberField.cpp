#include "qel/shell/dialogs/NumberField.h"

#include "qel/data/ShowMessage.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/dialogs/NumericText.h"

#include <QLineEdit>

namespace {

std::nullopt_t Refuse(QLineEdit& edit, const QString& message)
{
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
    if (emptyValue && text.find_first_not_of(" \t") == std::string::npos)
        return emptyValue;
    const std::optional<int> value = ParseWholeNumber(text);
    if (!value)
        return Refuse(edit, QString::fromUtf8(kNotIntegerMessage));
    if (*value < min || *value > max)
        return Refuse(edit, QString::fromUtf8(kIntegerRangeMessage).arg(min).arg(max));
    return value;
}
