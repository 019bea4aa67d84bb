#include "DateFieldDriver.h"

#include "common/base/DateTime.h"
#include "qel/shell/controls/QtColor.h"
#include "qel/shell/controls/StatusColorDateCtrl.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::string Shown(const DateTime& date)
{
    return date.IsNull() ? "null" : date.Format("%d/%m/%Y %H:%M");
}

QColor Background(const CStatusColorDateCtrl& picker)
{
    return picker.palette().color(QPalette::Base);
}

TEST(StatusColorDateCtrlTest, NoneBoxTurnsTheBackgroundGreen)
{
    CStatusColorDateCtrl picker;
    picker.SetColors(kRequiredEmptyColor, kRequiredFilledColor);
    picker.SetShowNone(true);
    picker.resize(140, 24);
    picker.show();
    ASSERT_TRUE(picker.SetTime(DateTime(2012, 6, 15)));
    EXPECT_EQ(Background(picker), FromColorRef(kRequiredFilledColor));
    EXPECT_EQ(picker.text(), "15.06.2012");

    ASSERT_TRUE(picker.SetTime(DateTime::Null()));
    EXPECT_EQ(Background(picker), FromColorRef(kRequiredEmptyColor));
    EXPECT_FALSE(picker.IsFilled());
    EXPECT_FALSE(picker.NoneCheckBox()->isChecked());

    QTest::mouseClick(picker.NoneCheckBox(), Qt::LeftButton);
    EXPECT_TRUE(picker.IsFilled());
    EXPECT_EQ(picker.GetTime(), DateTime(2012, 6, 15));
    EXPECT_EQ(Background(picker), FromColorRef(kRequiredFilledColor));
}

TEST(StatusColorDateCtrlTest, EditingTheDateIsReadBack)
{
    CStatusColorDateCtrl picker;
    picker.SetColors(kRequiredEmptyColor, kRequiredFilledColor);
    picker.show();
    EXPECT_FALSE(picker.SetTime(DateTime::Null()));  // no box: it keeps a date
    EXPECT_TRUE(picker.IsFilled());
    picker.setDate(QDate(2009, 12, 31));
    EXPECT_EQ(picker.GetTime(), DateTime(2009, 12, 31));
    EXPECT_EQ(Background(picker), FromColorRef(kRequiredFilledColor));
}

TEST(StatusColorDateCtrlTest, NoneBoxDoesNotCoverTheDate)
{
    CStatusColorDateCtrl plain;
    CStatusColorDateCtrl withBox;
    withBox.SetShowNone(true);
    const int box = withBox.NoneCheckBox()->sizeHint().width();
    EXPECT_GE(withBox.sizeHint().width(), plain.sizeHint().width() + box);
    EXPECT_GE(withBox.minimumSizeHint().width(), plain.minimumSizeHint().width() + box);
}

// A window with an edit before and after the picker, as the picker sits in a dialog.
class DateWindow : public testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window_);
        before_ = new QLineEdit(&window_);
        picker_ = new CStatusColorDateCtrl(&window_);
        after_ = new QLineEdit(&window_);
        layout->addWidget(before_);
        layout->addWidget(picker_);
        layout->addWidget(after_);
        picker_->SetColors(kRequiredEmptyColor, kRequiredFilledColor);
    }

    void Show()
    {
        window_.show();
        window_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
        before_->setFocus();
        QTest::keyClick(before_, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), picker_);
    }

    // A filter picker: with the none box, switched off.
    void MakeFilter()
    {
        picker_->SetShowNone(true);
        picker_->SetChecked(false);
    }

    QWidget window_;
    QLineEdit* before_ = nullptr;
    CStatusColorDateCtrl* picker_ = nullptr;
    QLineEdit* after_ = nullptr;
};

// One Tab leaves the picker, with or without its box, and Shift+Tab comes back in one press.
TEST_F(DateWindow, OneTabLeavesThePicker)
{
    for (bool withBox : {false, true}) {
        picker_->SetShowNone(withBox);
        ASSERT_NO_FATAL_FAILURE(Show());
        QTest::keyClick(picker_, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), after_) << "box " << withBox;
        QTest::keyClick(after_, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), picker_) << "box " << withBox;
        QTest::keyClick(picker_, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), before_) << "box " << withBox;
    }
}

// Typing moves on from the day to the month and the year by itself; Left and Right move
// between them, Up and Down change the part they are on.
TEST_F(DateWindow, TypingAndArrowsWorkInsideTheDate)
{
    ASSERT_TRUE(picker_->SetTime(DateTime(2012, 6, 15)));
    ASSERT_NO_FATAL_FAILURE(Show());
    QTest::keyClicks(picker_, "03112026");
    EXPECT_EQ(picker_->GetTime(), DateTime(2026, 11, 3));
    EXPECT_EQ(QApplication::focusWidget(), picker_);

    QTest::keyClick(picker_, Qt::Key_Left);  // from the year to the month
    QTest::keyClick(picker_, Qt::Key_Up);
    EXPECT_EQ(picker_->GetTime(), DateTime(2026, 12, 3));
    QTest::keyClick(picker_, Qt::Key_Left);  // the day
    QTest::keyClick(picker_, Qt::Key_Down);
    EXPECT_EQ(picker_->GetTime(), DateTime(2026, 12, 2));
    QTest::keyClick(picker_, Qt::Key_Right);
    QTest::keyClick(picker_, Qt::Key_Right);  // the year
    QTest::keyClick(picker_, Qt::Key_Up);
    EXPECT_EQ(picker_->GetTime(), DateTime(2027, 12, 2));
}

// Whatever the user enters switches an unticked filter date on, also the date it already
// shows (today, when the filter was never used); Space switches it off and on again.
TEST_F(DateWindow, EnteringADateSwitchesTheFilterOn)
{
    const DateTime today = DateTime::Now().DatePart();
    const std::string todayTyped = QDate::currentDate().toString(QStringLiteral("ddMMyyyy")).toStdString();
    struct Case {
        const char* what;
        std::function<void(CStatusColorDateCtrl*)> enter;
        DateTime expected;
    };
    const std::vector<Case> cases = {
        {"today typed", [&](CStatusColorDateCtrl* p) { QTest::keyClicks(p, todayTyped.c_str()); }, today},
        {"another date typed", [](CStatusColorDateCtrl* p) { QTest::keyClicks(p, "24121999"); },
         DateTime(1999, 12, 24)},
        {"day stepped up", [](CStatusColorDateCtrl* p) { QTest::keyClick(p, Qt::Key_Up); },
         today.AddDays(1)},
    };
    MakeFilter();
    ASSERT_NO_FATAL_FAILURE(Show());
    for (const Case& c : cases) {
        ASSERT_TRUE(picker_->SetTime(today));
        picker_->SetChecked(false);
        ASSERT_TRUE(picker_->GetTime().IsNull());
        before_->setFocus();
        QTest::keyClick(before_, Qt::Key_Tab);  // comes in on the day
        c.enter(picker_);
        EXPECT_TRUE(picker_->NoneCheckBox()->isChecked()) << c.what;
        EXPECT_EQ(Shown(picker_->GetTime()), Shown(c.expected)) << c.what;
        EXPECT_EQ(Background(*picker_), FromColorRef(kRequiredFilledColor)) << c.what;
    }

    QTest::keyClick(picker_, Qt::Key_Space);
    EXPECT_TRUE(picker_->GetTime().IsNull());
    EXPECT_EQ(Background(*picker_), FromColorRef(kRequiredEmptyColor));
    QTest::keyClick(picker_, Qt::Key_Space);
    EXPECT_EQ(Shown(picker_->GetTime()), Shown(cases.back().expected));
}

// Counts the Enter keys that reach a window: what the picker hands on for the window to do.
class EnterCounter : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                ++count;
        }
        return false;
    }
};

// Enter ends what was typed and goes on to the window; a date left alone keeps its day, its
// time of day and whether it is set at all.
TEST_F(DateWindow, EnterChangesNothingOfADateLeftAlone)
{
    const DateTime stored(2026, 11, 3, 10, 30, 0);
    struct Case {
        const char* what;
        bool filter;        // with the none box
        DateTime start;     // null: a filter switched off
        const char* typed;  // before Enter
        Qt::Key key;
        DateTime expected;
    };
    const std::vector<Case> cases = {
        {"empty filter, Enter", true, DateTime::Null(), "", Qt::Key_Return, DateTime::Null()},
        {"empty filter, keypad Enter", true, DateTime::Null(), "", Qt::Key_Enter, DateTime::Null()},
        {"stored date and time, Enter", false, stored, "", Qt::Key_Return, stored},
        {"filter set with a time, Enter", true, stored, "", Qt::Key_Return, stored},
        {"empty filter, date typed then Enter", true, DateTime::Null(), "24.12.1999", Qt::Key_Return,
         DateTime(1999, 12, 24)},
        {"day typed alone then Enter", false, stored, "5", Qt::Key_Return, DateTime(2026, 11, 5, 10, 30, 0)},
    };
    EnterCounter counter;
    window_.installEventFilter(&counter);
    for (const Case& c : cases) {
        picker_->SetShowNone(c.filter);
        if (c.start.IsNull()) {
            ASSERT_TRUE(picker_->SetTime(DateTime(2026, 11, 3)));
            picker_->SetChecked(false);
        } else {
            ASSERT_TRUE(picker_->SetTime(c.start));
        }
        ASSERT_NO_FATAL_FAILURE(Show());
        counter.count = 0;
        QTest::keyClicks(picker_, c.typed);
        QTest::keyClick(picker_, c.key);
        EXPECT_EQ(Shown(picker_->GetTime()), Shown(c.expected)) << c.what;
        EXPECT_EQ(picker_->NoneCheckBox()->isChecked(), !c.expected.IsNull()) << c.what;
        EXPECT_EQ(counter.count, 1) << c.what << ": Enter is the window's";
        // A second Enter, and Tab out, still change nothing.
        QTest::keyClick(picker_, c.key);
        QTest::keyClick(picker_, Qt::Key_Tab);
        EXPECT_EQ(Shown(picker_->GetTime()), Shown(c.expected)) << c.what;
    }
}

// The picker shows the day only: every change the clerk makes to the day of a date held with a
// time of day keeps that time. A filter that was off gets its day at 00:00.
TEST_F(DateWindow, AChangedDayKeepsTheTimeOfDay)
{
    const auto wheelUp = [](CStatusColorDateCtrl* p) {
        const QPointF at = p->rect().center();
        QWheelEvent wheel(at, p->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(p, &wheel);
    };
    const auto calendarPick = [](CStatusColorDateCtrl* p) {
        QTest::keyClick(p, Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([p] { return tarvo::test::CalendarIsOpen(p); }));
        QTest::keyClick(p->calendarWidget()->focusWidget(), Qt::Key_Right);
        QTest::keyClick(p->calendarWidget()->focusWidget(), Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([p] { return !tarvo::test::CalendarIsOpen(p); }));
    };
    struct Case {
        const char* what;
        bool filterOff;  // a filter switched off before the change
        std::function<void(CStatusColorDateCtrl*)> change;
        DateTime expected;
    };
    const std::vector<Case> cases = {
        {"whole date typed", false, [](CStatusColorDateCtrl* p) { QTest::keyClicks(p, "04.11.2026"); },
         DateTime(2026, 11, 4, 10, 30, 0)},
        {"day typed, then Tab", false,
         [](CStatusColorDateCtrl* p) {
             QTest::keyClicks(p, "7");
             QTest::keyClick(p, Qt::Key_Tab);
         },
         DateTime(2026, 11, 7, 10, 30, 0)},
        {"next day picked in the calendar", false, calendarPick, DateTime(2026, 11, 4, 10, 30, 0)},
        {"day stepped down", false, [](CStatusColorDateCtrl* p) { QTest::keyClick(p, Qt::Key_Down); },
         DateTime(2026, 11, 2, 10, 30, 0)},
        {"day stepped up by the wheel", false, wheelUp, DateTime(2026, 11, 4, 10, 30, 0)},
        {"filter off, date typed", true, [](CStatusColorDateCtrl* p) { QTest::keyClicks(p, "04.11.2026"); },
         DateTime(2026, 11, 4)},
        {"filter off, day picked", true, calendarPick, DateTime(2026, 11, 4)},
    };
    picker_->SetShowNone(true);
    ASSERT_NO_FATAL_FAILURE(Show());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(picker_->SetTime(DateTime(2026, 11, 3, 10, 30, 0)));
        if (c.filterOff)
            picker_->SetChecked(false);
        before_->setFocus();
        QTest::keyClick(before_, Qt::Key_Tab);  // comes in on the day
        ASSERT_EQ(QApplication::focusWidget(), picker_);
        ASSERT_NO_FATAL_FAILURE(c.change(picker_));
        EXPECT_EQ(Shown(picker_->GetTime()), Shown(c.expected));
    }
}

// A whole date typed from any part, with any separator or none, is the date kept: in a date
// that must hold one and in a filter that starts switched off.
TEST_F(DateWindow, TypedDatesAreKept)
{
    ASSERT_NO_FATAL_FAILURE(Show());
    tarvo::test::CheckTypedDates(window_, picker_);
    MakeFilter();
    tarvo::test::CheckTypedDates(window_, picker_);
    EXPECT_TRUE(picker_->NoneCheckBox()->isChecked());
}

// Typing on the month or the year alone changes that part while it fits it; a separator in
// the year moves nowhere.
TEST_F(DateWindow, APartTypedAloneChangesThatPart)
{
    using tarvo::test::DateArrival;
    struct Case {
        DateArrival arrival;
        const char* keys;
        DateTime date;
    };
    const Case cases[] = {
        {DateArrival::ShiftTab, "2025", DateTime(2025, 2, 14)},
        {DateArrival::ClickYear, "1999.", DateTime(1999, 2, 14)},
        {DateArrival::TabThenRight, "11", DateTime(2026, 11, 14)},
        {DateArrival::TabThenRight, "3/2024", DateTime(2024, 3, 14)},
        {DateArrival::ClickMonth, "12.2027", DateTime(2027, 12, 14)},
        {DateArrival::Tab, "5", DateTime(2026, 2, 5)},
        {DateArrival::Tab, "10.11.2025...", DateTime(2025, 11, 10)},
    };
    ASSERT_NO_FATAL_FAILURE(Show());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + " after " + tarvo::test::ArrivalName(c.arrival));
        ASSERT_NO_FATAL_FAILURE(tarvo::test::ResetDate(picker_));
        ASSERT_NO_FATAL_FAILURE(tarvo::test::Arrive(window_, picker_, c.arrival));
        tarvo::test::TypeKeys(window_, c.keys);
        EXPECT_EQ(Shown(picker_->GetTime()), Shown(c.date));
        EXPECT_EQ(QApplication::focusWidget(), picker_);
    }
}

TEST_F(DateWindow, CalendarOpensFromTheKeyboard)
{
    ASSERT_NO_FATAL_FAILURE(Show());
    tarvo::test::CheckCalendarKeys(window_, picker_);
    MakeFilter();
    tarvo::test::CheckCalendarKeys(window_, picker_);
}

// While a date is typed the picker shows the keys typed, the part being typed and the part
// moved to selected; a day past the end of the month shown stays as typed until its month
// comes. Backspace takes the last key back; another key shows the date again.
TEST_F(DateWindow, ShowsTheDateAsItIsTyped)
{
    struct Step {
        const char* keys;
        const char* text;
        const char* selected;
        DateTime date;
    };
    const DateTime before = tarvo::test::DateBeforeTyping();
    const Step steps[] = {
        {"3", "3.02.2026", "", before},
        {"0", "30.02.2026", "02", before},
        {".", "30.02.2026", "02", before},
        {"1", "30.1.2026", "", before},
        {"1", "30.11.2026", "2026", DateTime(2026, 11, 30)},
        {"2", "30.11.2", "", DateTime(2026, 11, 30)},
        {"Backspace", "30.11.2026", "2026", DateTime(2026, 11, 30)},
        {"25", "30.11.25", "", DateTime(2026, 11, 30)},
    };
    ASSERT_NO_FATAL_FAILURE(Show());
    ASSERT_NO_FATAL_FAILURE(tarvo::test::ResetDate(picker_));
    ASSERT_NO_FATAL_FAILURE(tarvo::test::Arrive(window_, picker_, tarvo::test::DateArrival::Tab));
    for (const Step& step : steps) {
        SCOPED_TRACE(step.keys);
        if (std::string(step.keys) == "Backspace")
            tarvo::test::Press(window_, Qt::Key_Backspace);
        else
            tarvo::test::TypeKeys(window_, step.keys);
        EXPECT_EQ(picker_->text().toStdString(), step.text);
        EXPECT_EQ(picker_->findChild<QLineEdit*>()->selectedText().toStdString(), step.selected);
        EXPECT_EQ(Shown(picker_->GetTime()), Shown(step.date));
    }
    // Left ends the entry: a two-digit year is this century's, and the month is selected.
    tarvo::test::Press(window_, Qt::Key_Left);
    EXPECT_EQ(picker_->text(), "30.11.2025");
    EXPECT_EQ(picker_->currentSection(), QDateTimeEdit::MonthSection);
    EXPECT_EQ(picker_->findChild<QLineEdit*>()->selectedText(), "11");
    tarvo::test::Press(window_, Qt::Key_Up);
    EXPECT_EQ(Shown(picker_->GetTime()), Shown(DateTime(2025, 12, 30)));

    // A day typed short, also one that is the day shown: the typed text goes.
    tarvo::test::Press(window_, Qt::Key_Left);
    for (int i = 0; i < 2; ++i) {
        tarvo::test::TypeKeys(window_, "3");
        EXPECT_EQ(picker_->text(), "3.12.2025");
        tarvo::test::Press(window_, Qt::Key_Left);
        EXPECT_EQ(picker_->text(), "03.12.2025");
        EXPECT_EQ(picker_->currentSection(), QDateTimeEdit::DaySection);
    }
}

// A click on a day of the calendar picks it, also the day the picker already shows, and
// switches a filter on. The calendar is drawn in the ordinary colours.
TEST_F(DateWindow, ClickingACalendarDayPicksIt)
{
    MakeFilter();
    ASSERT_NO_FATAL_FAILURE(Show());
    ASSERT_NO_FATAL_FAILURE(tarvo::test::ResetDate(picker_));
    for (const bool browse : {false, true}) {
        SCOPED_TRACE(browse ? "the next day" : "the day shown");
        tarvo::test::Press(window_, Qt::Key_F4);
        ASSERT_TRUE(QTest::qWaitFor([this] { return tarvo::test::CalendarIsOpen(picker_); }));
        if (browse)
            tarvo::test::Press(window_, Qt::Key_Right);
        auto* days = picker_->calendarWidget()->findChild<QTableView*>();
        ASSERT_NE(days, nullptr);
        // Not the colours of the picker: a filter that is off would show greyed days.
        const QPalette defaults = picker_->style()->standardPalette();
        for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Text})
            EXPECT_EQ(days->palette().color(role), defaults.color(role)) << role;
        QTest::mouseClick(days->viewport(), Qt::LeftButton, Qt::NoModifier,
                          days->visualRect(days->currentIndex()).center());
        ASSERT_TRUE(QTest::qWaitFor([this] { return !tarvo::test::CalendarIsOpen(picker_); }));
        EXPECT_TRUE(picker_->NoneCheckBox()->isChecked());
        EXPECT_EQ(Shown(picker_->GetTime()), Shown(browse ? DateTime(2026, 2, 15) : DateTime(2026, 2, 14)));
    }
}

}  // namespace
