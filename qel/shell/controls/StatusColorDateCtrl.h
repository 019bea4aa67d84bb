#pragma once

#include "qel/shell/controls/ColorRef.h"

#include <QDateEdit>

#include <memory>

class DateTime;
class DatePickerCalendar;
class DatePickerState;
class TypedDateEntry;
class QCheckBox;

// The date value's header is kept out of this one: moc cannot parse the C++20 library
// headers that it includes.

// Date picker whose background shows whether a date is set: the first colour while it holds
// no date, the second once it does. The colour follows the date at every change. It shows the
// day only; a date set with a time of day keeps that time whenever the clerk changes its day.
//
// Keys: typing and the arrow keys work inside the date (Left and Right move between day,
// month and year, Up and Down change the part); a separator typed moves to the next part, a
// whole date may be typed from any part and Backspace takes the last key typed back (see
// TypedDateEntry); Tab leaves the picker in one press, and Enter ends the typing and does what
// Enter does in the window, changing nothing of a date left alone. Alt+Down and F4 open the
// calendar, where Enter or a click picks a date and Escape closes it with the date as it was.
// A picker with the "none" box turns its date on as soon as the user types, steps or picks a
// date (also the date it already shows), and Space switches the date off and on.
class CStatusColorDateCtrl : public QDateEdit {
    Q_OBJECT
    Q_PROPERTY(bool filled READ IsFilled)
public:
    explicit CStatusColorDateCtrl(QWidget* parent = nullptr);
    ~CStatusColorDateCtrl() override;

    // Turns the colouring on; dialogs pass the required-field colours.
    void SetColors(ColorRef noDateColor, ColorRef dateColor);
    // A "none" check box in front of the date, so that the picker can hold no date.
    void SetShowNone(bool showNone);
    [[nodiscard]] bool ShowsNone() const;
    // See DatePickerState::SetTime.
    bool SetTime(const DateTime& value);
    [[nodiscard]] DateTime GetTime() const;
    void SetChecked(bool checked);
    // A valid date is shown: the required-field test of the dialogs.
    [[nodiscard]] bool IsFilled() const;
    [[nodiscard]] QCheckBox* NoneCheckBox() const { return noneBox_; }

    // With the "none" check box the picker asks for the box's room beside the whole date.
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

    void stepBy(int steps) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void OnDateChanged(QDate date);
    // The user set the date shown: a picker with the "none" box counts it as chosen.
    void OnDateEntered();
    void OnDatePicked(QDate date);
    void MoveSection(int step);
    void TypeKey(char key);
    // Shows the date being typed, and takes it as soon as it is a whole date.
    void ShowEntry();
    // Takes the date typed; the picker shows it as a date again.
    void FinishEntry();
    // Forgets the date being typed: the date set by the program replaces it.
    void DropEntry();
    void ShowText(const QString& text);
    void SyncWidgets();
    [[nodiscard]] int NoneBoxRoom() const;

    std::unique_ptr<DatePickerState> state_;
    // The date being typed, while the clerk types it.
    std::unique_ptr<TypedDateEntry> entry_;
    std::unique_ptr<DatePickerCalendar> calendar_;
    QCheckBox* noneBox_;
    bool syncing_ = false;
};
