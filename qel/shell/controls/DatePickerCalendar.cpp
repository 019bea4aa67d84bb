#include "qel/shell/controls/DatePickerCalendar.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

DatePickerCalendar::DatePickerCalendar(QDateEdit& edit) : edit_(edit) {}

void DatePickerCalendar::Watch()
{
    if (popup_ != nullptr || !edit_.calendarPopup())
        return;
    QCalendarWidget* calendar = edit_.calendarWidget();
    if (calendar == nullptr)
        return;
    connect(calendar, &QCalendarWidget::clicked, this, &DatePickerCalendar::Picked);
    connect(calendar, &QCalendarWidget::activated, this, &DatePickerCalendar::Picked);
    popup_ = calendar->window();
    popup_->installEventFilter(this);
    // The calendar is a child of the date editor and would take its colours: a required
    // field's background, and the grey text of a filter that is off, which reads as disabled
    // days.
    QPalette palette = popup_->palette();
    const QPalette defaults = edit_.style()->standardPalette();
    for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Text})
        palette.setColor(role, defaults.color(role));
    popup_->setPalette(palette);
}

void DatePickerCalendar::Open()
{
    if (!edit_.calendarPopup() || edit_.isReadOnly())
        return;
    // The date editor opens its calendar only from a press on its drop-down arrow.
    QStyleOptionComboBox option;
    option.initFrom(&edit_);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QPoint arrow =
        edit_.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &edit_).center();
    QMouseEvent press(QEvent::MouseButtonPress, arrow, edit_.mapToGlobal(arrow), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&edit_, &press);
}

bool DatePickerCalendar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == popup_) {
        if (event->type() == QEvent::Show) {
            open_ = true;
        } else if (event->type() == QEvent::Hide) {
            open_ = false;
            emit Closed();
        }
    }
    return QObject::eventFilter(watched, event);
}
