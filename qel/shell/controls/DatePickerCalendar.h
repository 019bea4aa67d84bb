#pragma once

#include <QDate>
#include <QObject>
#include <QPointer>

class QDateEdit;

// The calendar that a date editor drops down, as the status-colour date picker uses it: opened
// from the keyboard too, drawn in the ordinary colours whatever the picker's, and telling the
// day picked (Enter or a click) apart from the days browsed on the way, which the date editor
// also shows while the calendar is open.
class DatePickerCalendar : public QObject {
    Q_OBJECT
public:
    explicit DatePickerCalendar(QDateEdit& edit);

    // Connects to the calendar, which the date editor makes when it is first needed.
    void Watch();
    // Opens the calendar as a press on the drop-down arrow does.
    void Open();
    [[nodiscard]] bool IsOpen() const { return open_; }

signals:
    // A day was picked, also the one already shown.
    void Picked(QDate date);
    // The calendar closed, picked or not.
    void Closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QDateEdit& edit_;
    QPointer<QWidget> popup_;
    bool open_ = false;
};
