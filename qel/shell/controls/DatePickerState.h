#pragma once

#include "common/base/DateTime.h"
#include "qel/shell/controls/ColorRef.h"

#include <optional>

// The value behind the status-colour date picker: a date that may be absent when the picker
// has a "none" check box, and the background colour that shows whether a date is set.
class DatePickerState {
public:
    // Without the check box a picker always holds a date (today until one is set).
    explicit DatePickerState(bool showNone = false);

    // A valid date sets the picker and checks it; a null date clears it only where the check
    // box allows it. Returns false (and changes nothing) when the value cannot be shown.
    bool SetTime(const DateTime& value);
    // The clerk chose the day `day` (typed, picked or stepped to): the date held keeps its time
    // of day, as a picker of date and time changes only the part it shows. A date that was not
    // set (the box unchecked) gets the day at 00:00. Checks the picker; false (and no change)
    // for a day that is not valid.
    bool SetDay(const DateTime& day);
    // The date shown, or a null date when the check box is unchecked.
    [[nodiscard]] DateTime GetTime() const;
    // The date the picker displays, also while unchecked.
    [[nodiscard]] const DateTime& ShownDate() const { return date_; }
    void SetChecked(bool checked);
    [[nodiscard]] bool IsChecked() const { return checked_; }
    [[nodiscard]] bool ShowsNone() const { return showNone_; }
    void SetShowNone(bool showNone);

    void SetColors(ColorRef noDateColor, ColorRef dateColor);
    // Empty while colouring is off (the default colours apply).
    [[nodiscard]] std::optional<ColorRef> BackgroundColor() const;

private:
    bool showNone_;
    bool checked_ = true;
    DateTime date_;
    bool colouring_ = false;
    ColorRef noDateColor_ = kRequiredEmptyColor;
    ColorRef dateColor_ = kRequiredFilledColor;
};
