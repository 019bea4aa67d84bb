#include "qel/shell/controls/DatePickerState.h"

#include <gtest/gtest.h>

namespace {

TEST(DatePickerStateTest, NoColourUntilSetColors)
{
    DatePickerState state;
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

TEST(DatePickerStateTest, CheckingTheBoxBringsTheShownDateBack)
{
    DatePickerState state(true);
    state.SetColors(0x111111, 0x222222);
    ASSERT_TRUE(state.SetTime(DateTime(2011, 1, 2)));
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
