/*
 * Checks DatePickerState, the state behind a date picker, through its public calls alone. The
 * tests cover which dates SetTime and SetDay accept, what GetTime reads afterwards, and how the
 * optional check box (showNone) turns the date off and back on. They also check which of the two
 * colours given to SetColors BackgroundColor reports. Each case starts from a picker that already
 * holds an accepted date, so refused input shows up as that date staying.
 */
#include "qel/shell/controls/DatePickerState.h"

#include <gtest/gtest.h>

namespace {

TEST(DatePickerStateTest, NoColourUntilSetColors)
{
    DatePickerState state;
    // BackgroundColor is optional: it is empty until SetColors is called, and then it is the
    // filled colour for a freshly made picker.
    EXPECT_FALSE(state.BackgroundColor().has_value());
    state.SetColors(kRequiredEmptyColor, kRequiredFilledColor);
    EXPECT_EQ(state.BackgroundColor(), kRequiredFilledColor);
}

TEST(DatePickerStateTest, ColourFollowsTheDateStatus)
{
    struct Case {
        const char* name;
        bool showNone;
        DateTime value;
        bool accepted;
        ColorRef colour;
        DateTime read;
    };
    const DateTime day(2010, 3, 5);
    // Null is accepted only by a picker with the box, where it clears the date and shows the empty
    // colour. Null without the box, and Invalid, are refused, and the day set before is read back.
    const Case cases[] = {
        {"a date", false, day, true, kRequiredFilledColor, day},
        {"a date with the box", true, day, true, kRequiredFilledColor, day},
        {"null with the box clears it", true, DateTime::Null(), true, kRequiredEmptyColor, DateTime::Null()},
        {"null without the box keeps the date", false, DateTime::Null(), false, kRequiredFilledColor, day},
        {"invalid is refused", true, DateTime::Invalid(), false, kRequiredFilledColor, day},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DatePickerState state(c.showNone);
        state.SetColors(kRequiredEmptyColor, kRequiredFilledColor);
        ASSERT_TRUE(state.SetTime(day));
        EXPECT_EQ(state.SetTime(c.value), c.accepted);
        EXPECT_EQ(state.BackgroundColor(), c.colour);
        EXPECT_EQ(state.GetTime(), c.read);
    }
}

// A day chosen keeps the time of day of the date held; a date that was off gets 00:00.
TEST(DatePickerStateTest, AChosenDayKeepsTheTimeOfDay)
{
    struct Case {
        const char* name;
        bool checked;
        DateTime day;
        bool accepted;
        DateTime read;
    };
    const DateTime held(2026, 11, 3, 10, 30, 15);
    const Case cases[] = {
        {"another day", true, DateTime(2026, 11, 4), true, DateTime(2026, 11, 4, 10, 30, 15)},
        {"a day given with a time", true, DateTime(2027, 1, 31, 23, 59, 59), true, DateTime(2027, 1, 31, 10, 30, 15)},
        {"a day of a date that was off", false, DateTime(2026, 11, 4), true, DateTime(2026, 11, 4)},
        {"an invalid day", true, DateTime::Invalid(), false, held},
        {"a null day", true, DateTime::Null(), false, held},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DatePickerState state(true);
        ASSERT_TRUE(state.SetTime(held));
        state.SetChecked(c.checked);
        EXPECT_EQ(state.SetDay(c.day), c.accepted);
        // Compared as formatted text down to the second, so the time of day must match as well as
        // the date.
        EXPECT_EQ(state.GetTime().Format("%d.%m.%Y %H:%M:%S"), c.read.Format("%d.%m.%Y %H:%M:%S"));
    }
}

TEST(DatePickerStateTest, CheckingTheBoxBringsTheShownDateBack)
{
    DatePickerState state(true);
    state.SetColors(0x111111, 0x222222);
    ASSERT_TRUE(state.SetTime(DateTime(2011, 1, 2)));
    // Unchecking reads as a null date with the empty colour, yet the date is kept: checking the
    // box again brings the same date back.
    state.SetChecked(false);
    EXPECT_TRUE(state.GetTime().IsNull());
    EXPECT_EQ(state.BackgroundColor(), 0x111111u);
    state.SetChecked(true);
    EXPECT_EQ(state.GetTime(), DateTime(2011, 1, 2));
    EXPECT_EQ(state.BackgroundColor(), 0x222222u);
    // A picker without the box cannot be unchecked.
    state.SetShowNone(false);
    state.SetChecked(false);
    EXPECT_TRUE(state.GetTime().IsValid());
}

} // namespace
