#pragma once

#include "KeyboardDriver.h"

#include "common/base/DateTime.h"
#include "qel/shell/controls/StatusColorDateCtrl.h"

#include <QCalendarWidget>
#include <QFontMetrics>
#include <QLineEdit>

#include <string>

// Drives a date field (an editor's date or a list's date filter) from the keyboard and the
// mouse as a clerk does, and checks that the date typed is the date kept.
namespace tarvo::test {

// How the clerk comes into the date field, and the part of the date it lands on.
enum class DateArrival { Tab, ShiftTab, TabThenRight, ClickDay, ClickMonth, ClickYear };

inline const char* ArrivalName(DateArrival arrival)
{
    switch (arrival) {
    case DateArrival::Tab:
        return "Tab";
    case DateArrival::ShiftTab:
        return "Shift+Tab";
    case DateArrival::TabThenRight:
        return "Tab, Right";
    case DateArrival::ClickDay:
        return "click on the day";
    case DateArrival::ClickMonth:
        return "click on the month";
    case DateArrival::ClickYear:
        return "click on the year";
    }
    return "";
}

inline QDateTimeEdit::Section LandingPart(DateArrival arrival)
{
    switch (arrival) {
    case DateArrival::TabThenRight:
    case DateArrival::ClickMonth:
        return QDateTimeEdit::MonthSection;
    case DateArrival::ShiftTab:
    case DateArrival::ClickYear:
        return QDateTimeEdit::YearSection;
    default:
        return QDateTimeEdit::DaySection;
    }
}

inline bool FocusIsIn(const QWidget* control)
{
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && (focus == control || control->isAncestorOf(focus));
}

// The next control that Tab stops on after this one.
inline QWidget* NextTabStop(QWidget* control)
{
    QWidget* next = control->nextInFocusChain();
    while (next != control && (control->isAncestorOf(next) || !(next->focusPolicy() & Qt::TabFocus) ||
                               !next->isVisible() || !next->isEnabled()))
        next = next->nextInFocusChain();
    return next;
}

// Clicks the middle of a part of the shown date ("dd.MM.yyyy": the day at 0, the month at 3,
// the year at 6).
inline void ClickPart(CStatusColorDateCtrl* date, int start, int length)
{
    QLineEdit* edit = date->findChild<QLineEdit*>();
    const QString text = edit->text();
    const QFontMetrics metrics(edit->font());
    // QLineEdit keeps two pixels between its margin and the text.
    const int x = edit->textMargins().left() + 2 + metrics.horizontalAdvance(text.left(start)) +
                  metrics.horizontalAdvance(text.mid(start, length)) / 2;
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(x, edit->height() / 2));
}

// Brings the focus into the date the way given and checks the part it landed on.
inline void Arrive(QWidget& window, CStatusColorDateCtrl* date, DateArrival arrival)
{
    switch (arrival) {
    case DateArrival::Tab:
    case DateArrival::TabThenRight:
        ASSERT_NO_FATAL_FAILURE(TabInto(date));
        if (arrival == DateArrival::TabThenRight)
            Press(window, Qt::Key_Right);
        break;
    case DateArrival::ShiftTab: {
        QWidget* after = NextTabStop(date);
        after->setFocus();
        Press(window, Qt::Key_Backtab, Qt::ShiftModifier);
        break;
    }
    case DateArrival::ClickDay:
    case DateArrival::ClickMonth:
    case DateArrival::ClickYear:
        // Away first, so that the click is what brings the focus in.
        NextTabStop(date)->setFocus();
        ClickPart(date, arrival == DateArrival::ClickDay ? 0 : arrival == DateArrival::ClickMonth ? 3 : 6,
                  arrival == DateArrival::ClickYear ? 4 : 2);
        break;
    }
    ASSERT_TRUE(FocusIsIn(date)) << "arriving by " << ArrivalName(arrival);
    ASSERT_EQ(date->currentSection(), LandingPart(arrival)) << "arriving by " << ArrivalName(arrival);
}

// The date a field holds before each typed case: a short month, so that a day over 28 typed
// first must wait for its month.
inline DateTime DateBeforeTyping()
{
    return DateTime(2026, 2, 14);
}

// Sets the date a case starts from; a filter starts switched off.
inline void ResetDate(CStatusColorDateCtrl* date)
{
    ASSERT_TRUE(date->SetTime(DateBeforeTyping()));
    if (date->ShowsNone())
        date->SetChecked(false);
}

// Every way of typing a whole date, from every part the field may open on: the date kept is
// the date typed, the focus stays in the field at every key, and Tab then leaves it.
inline void CheckTypedDates(QWidget& window, CStatusColorDateCtrl* date)
{
    struct Case {
        const char* keys;
        DateTime date;
    };
    const Case cases[] = {
        {"10.11.2025", DateTime(2025, 11, 10)}, {"10/11/2025", DateTime(2025, 11, 10)},
        {"10-11-2025", DateTime(2025, 11, 10)}, {"1.2.2025", DateTime(2025, 2, 1)},
        {"10112025", DateTime(2025, 11, 10)},   {"01.02.2025", DateTime(2025, 2, 1)},
        {"30.11.2025", DateTime(2025, 11, 30)}, {"31.12.2026", DateTime(2026, 12, 31)},
    };
    const DateArrival arrivals[] = {DateArrival::Tab,      DateArrival::ShiftTab,   DateArrival::TabThenRight,
                                    DateArrival::ClickDay, DateArrival::ClickMonth, DateArrival::ClickYear};
    for (const DateArrival arrival : arrivals) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.keys) + " after " + ArrivalName(arrival));
            ASSERT_NO_FATAL_FAILURE(ResetDate(date));
            ASSERT_NO_FATAL_FAILURE(Arrive(window, date, arrival));
            for (const char* key = c.keys; *key != '\0'; ++key) {
                QTest::keyClick(window.windowHandle(), *key);
                ASSERT_TRUE(FocusIsIn(date)) << "the focus left after '" << *key << "'";
            }
            EXPECT_EQ(date->GetTime().Format("%d.%m.%Y"), c.date.Format("%d.%m.%Y"));
            EXPECT_EQ(date->text().toStdString(), c.date.Format("%d.%m.%Y"));
            Press(window, Qt::Key_Tab);
            EXPECT_FALSE(FocusIsIn(date)) << "one Tab leaves the date";
            EXPECT_EQ(date->GetTime().Format("%d.%m.%Y"), c.date.Format("%d.%m.%Y")) << "after Tab";
        }
    }
}

inline bool CalendarIsOpen(CStatusColorDateCtrl* date)
{
    const QCalendarWidget* calendar = date->calendarWidget();
    return calendar != nullptr && calendar->isVisible();
}

// Alt+Down and F4 open the calendar without changing the date; Escape closes it with the date
// (and a filter's switch) as they were, also after browsing; Enter picks the browsed day.
inline void CheckCalendarKeys(QWidget& window, CStatusColorDateCtrl* date)
{
    ASSERT_NO_FATAL_FAILURE(ResetDate(date));
    const DateTime before = date->GetTime();
    ASSERT_NO_FATAL_FAILURE(TabInto(date));

    for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(Qt::AltModifier), Qt::KeyboardModifiers()}) {
        const Qt::Key key = modifiers == Qt::AltModifier ? Qt::Key_Down : Qt::Key_F4;
        SCOPED_TRACE(modifiers == Qt::AltModifier ? "Alt+Down" : "F4");
        Press(window, key, modifiers);
        ASSERT_TRUE(QTest::qWaitFor([date] { return CalendarIsOpen(date); }));
        EXPECT_EQ(date->GetTime(), before) << "opening steps nothing";
        EXPECT_EQ(date->calendarWidget()->selectedDate(), QDate(2026, 2, 14));
        Press(window, Qt::Key_Right);
        Press(window, Qt::Key_Down);
        EXPECT_EQ(date->calendarWidget()->selectedDate(), QDate(2026, 2, 22));
        Press(window, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([date] { return !CalendarIsOpen(date); }));
        EXPECT_EQ(date->GetTime(), before) << "Escape keeps the date";
        EXPECT_EQ(date->text().toStdString(), "14.02.2026");
        EXPECT_TRUE(FocusIsIn(date));
        EXPECT_TRUE(window.isVisible()) << "Escape closes only the calendar";
    }

    Press(window, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([date] { return CalendarIsOpen(date); }));
    Press(window, Qt::Key_Right);
    Press(window, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([date] { return !CalendarIsOpen(date); }));
    EXPECT_EQ(date->GetTime(), DateTime(2026, 2, 15)) << "Enter picks";
    EXPECT_TRUE(FocusIsIn(date));
    EXPECT_TRUE(window.isVisible()) << "Enter in the calendar closes only the calendar";
}

}  // namespace tarvo::test
