/*
 * Keeps the date apart from whether it is set: date_ keeps the last date shown even while the box
 * is unchecked, checked_ decides whether GetTime reports it, and showNone_ turns checked_ back on
 * whenever the picker has no check box.
 */
#include "qel/shell/controls/DatePickerState.h"

DatePickerState::DatePickerState(bool showNone) : showNone_(showNone), date_(DateTime::Now().DatePart()) {}

bool DatePickerState::SetTime(const DateTime& value)
{
    if (value.IsValid()) {
        date_ = value;
        checked_ = true;
        return true;
    }
    if (value.IsNull() && showNone_) {
        checked_ = false;
        return true;
    }
    return false;
}

bool DatePickerState::SetDay(const DateTime& day)
{
    if (!day.IsValid())
        return false;
    // A checked, valid date lends its time of day; otherwise the day's DatePart gives 00:00.
    // Picking 5 March over a held 1 March 14:30 gives 5 March 14:30.
    const DateTime time = checked_ && date_.IsValid() ? date_ : day.DatePart();
    date_ = DateTime(day.year(), day.month(), day.day(), time.hour(), time.minute(), time.second());
    checked_ = true;
    return true;
}

DateTime DatePickerState::GetTime() const
{
    return checked_ ? date_ : DateTime::Null();
}

void DatePickerState::SetChecked(bool checked)
{
    checked_ = checked || !showNone_;
}

void DatePickerState::SetShowNone(bool showNone)
{
    showNone_ = showNone;
    if (!showNone_)
        checked_ = true;
}

void DatePickerState::SetColors(ColorRef noDateColor, ColorRef dateColor)
{
    noDateColor_ = noDateColor;
    dateColor_ = dateColor;
    colouring_ = true;
}

std::optional<ColorRef> DatePickerState::BackgroundColor() const
{
    if (!colouring_)
        return std::nullopt;
    return GetTime().IsValid() ? dateColor_ : noDateColor_;
}
