#pragma once

#include "qel/shell/controls/ColorRef.h"

#include <QDateEdit>

#include <memory>

class DateTime;
class DatePickerState;
class QCheckBox;

// The date value's header is kept out of this one: moc cannot parse the C++20 library
// headers that it includes.

// Date picker whose background shows whether a date is set: the first colour while it holds
// no date, the second once it does. The colour follows the date at every change.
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

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void OnDateChanged(QDate date);
    void SyncWidgets();
    [[nodiscard]] int NoneBoxRoom() const;

    std::unique_ptr<DatePickerState> state_;
    QCheckBox* noneBox_;
    bool syncing_ = false;
};
