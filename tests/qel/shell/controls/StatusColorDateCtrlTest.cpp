#include "DateFieldDriver.h"

#include "common/base/DateTime.h"
#include "qel/shell/controls/QtColor.h"
#include "qel/shell/controls/StatusColorDateCtrl.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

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

}  // namespace
