/*
 * Checks a dialog's numeric edit fields by control id and, on failure, focuses the control and
 * shows a message at its centre. Each check finds the control with FindDlgItem, reads it with
 * ControlText and applies a text test from NumericText. Refuse holds the shared failure path,
 * while ReadNumberField has its own, which also selects the text.
 */
#include "qel/shell/dialogs/EditValidation.h"

#include "qel/data/ShowMessage.h"
#include "qel/shell/dialogs/DlgItem.h"
#include "qel/shell/dialogs/NumericText.h"

#include <QLineEdit>
#include <QWidget>

#include <cmath>
#include <string>
#include <string_view>

namespace {

int Refuse(QWidget* control, const char* message)
{
    // A missing control leaves the point at (0, 0), so the message is shown there.
    QPoint centre;
    if (control) {
        control->setFocus(Qt::OtherFocusReason);
        centre = ControlScreenCentre(control);
    }
    ShowMessageAt(centre.x(), centre.y(), message, 0);
    return 0;
}

int Validate(QWidget* dialog, int controlId, bool (*valid)(std::string_view))
{
    QWidget* control = FindDlgItem(dialog, controlId);
    // A missing control fails before the text test is called.
    if (control && valid(ControlText(control)))
        return 1;
    return Refuse(control, "Valoare invalida !");
}

}  // namespace

int ValidateNonNegative(QWidget* dialog, int controlId)
{
    return Validate(dialog, controlId, &IsNonNegativeText);
}

int ValidatePercent(QWidget* dialog, int controlId)
{
    return Validate(dialog, controlId, &IsPercentText);
}

int ValidateWholeNumber(QWidget* dialog, int controlId, int min, int max, bool emptyAllowed)
{
    QWidget* control = FindDlgItem(dialog, controlId);
    const std::string text = control ? ControlText(control) : std::string();
    // After TrimBlanks, a text of blanks alone counts as empty here.
    if (emptyAllowed && TrimBlanks(text).empty())
        return 1;
    const std::optional<int> value = ParseWholeNumber(text);
    // Both bounds are inclusive: with min 1 and max 12, 12 passes and 13 is refused.
    if (value && *value >= min && *value <= max)
        return 1;
    return Refuse(control, "Valoare invalida !");
}

int ReadNumberField(QWidget* dialog, int controlId, double& value)
{
    QWidget* control = FindDlgItem(dialog, controlId);
    const std::optional<double> parsed =
        control ? ParseNumberField(ControlText(control)) : std::nullopt;
    if (parsed) {
        value = *parsed;
        return 1;
    }
    QPoint centre;
    if (control) {
        control->setFocus(Qt::OtherFocusReason);
        // Selecting the text lets the user type over the wrong value at once; other control types
        // are only focused.
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            edit->selectAll();
        centre = ControlScreenCentre(control);
    }
    ShowMessageAt(centre.x(), centre.y(), "Introduceti un numar.", 0);
    return 0;
}

int ValidateQuantity(QWidget* dialog, int controlId)
{
    if (!ValidateNonNegative(dialog, controlId))
        return 0;
    // The column rounds to three decimals: a value that rounds above the largest is refused.
    const double value = LeadingDecimalValue(ControlText(FindDlgItem(dialog, controlId)));
    if (std::round(value * 1000.0) / 1000.0 <= kQuantityMax)
        return 1;
    return Refuse(FindDlgItem(dialog, controlId), kQuantityRangeMessage);
}
