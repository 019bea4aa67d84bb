#include "qel/shell/controls/TypedDateEntry.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace {

// The picker shows a day of February, the shortest month, before each entry.
const DateTime kShown(2026, 2, 14);

std::string Shown(const std::optional<DateTime>& date)
{
    return date ? date->Format("%d.%m.%Y") : "none";
}

TypedDateEntry Typed(DatePart part, const std::string& keys)
{
    TypedDateEntry entry;
    entry.Begin(part, kShown);
    for (const char key : keys)
        entry.Type(key);
    return entry;
}

// The keys typed from the part the picker is on: the text shown, where the caret is (start,
// length of the selection), the date taken while typing (when no part is half typed) and the
// date left when the entry ends.
TEST(TypedDateEntryTest, KeysTypedFromEachPart)
{
    constexpr DatePart D = DatePart::Day;
    constexpr DatePart M = DatePart::Month;
    constexpr DatePart Y = DatePart::Year;
    struct Case {
        DatePart part;
        const char* keys;
        const char* text;
        TypedDateEntry::Caret caret;
        const char* complete;
        const char* final;
    };
    const Case cases[] = {
        // Whole dates from the day.
        {D, "10.11.2025", "10.11.2025", {10, 0}, "10.11.2025", "10.11.2025"},
        {D, "10/11/2025", "10.11.2025", {10, 0}, "10.11.2025", "10.11.2025"},
        {D, "10-11-2025", "10.11.2025", {10, 0}, "10.11.2025", "10.11.2025"},
        {D, "10,11,2025", "10.11.2025", {10, 0}, "10.11.2025", "10.11.2025"},
        {D, "1.2.2025", "01.02.2025", {10, 0}, "01.02.2025", "01.02.2025"},
        {D, "10112025", "10.11.2025", {10, 0}, "10.11.2025", "10.11.2025"},
        {D, "10.11.2025.", "10.11.2025", {10, 0}, "10.11.2025", "10.11.2025"},
        {D, "101120251", "10.11.2025", {10, 0}, "10.11.2025", "10.11.2025"},
        // A day past the end of the month shown waits for its month.
        {D, "30.11.2025", "30.11.2025", {10, 0}, "30.11.2025", "30.11.2025"},
        {D, "31122026", "31.12.2026", {10, 0}, "31.12.2026", "31.12.2026"},
        {D, "30", "30.02.2026", {3, 2}, "none", "28.02.2026"},
        // Parts typed short or left out.
        {D, "3", "3.02.2026", {1, 0}, "none", "03.02.2026"},
        {D, "4", "04.02.2026", {3, 2}, "04.02.2026", "04.02.2026"},
        {D, "5.1", "05.1.2026", {4, 0}, "none", "05.01.2026"},
        {D, "5.3", "05.03.2026", {6, 4}, "05.03.2026", "05.03.2026"},
        {D, ".5", "14.05.2026", {6, 4}, "14.05.2026", "14.05.2026"},
        {D, "10.11.25", "10.11.25", {8, 0}, "none", "10.11.2025"},
        {D, "10.11.99", "10.11.99", {8, 0}, "none", "10.11.1999"},
        {D, "10.11.202", "10.11.202", {9, 0}, "none", "10.11.2026"},
        {D, "10.11.0000", "10.11.0000", {10, 0}, "none", "10.11.2026"},
        // Digits no date has are refused.
        {D, "32", "3.02.2026", {1, 0}, "none", "03.02.2026"},
        {D, "00", "0.02.2026", {1, 0}, "none", "14.02.2026"},
        {D, "0.", "0.02.2026", {1, 0}, "none", "14.02.2026"},
        {D, "10.13", "10.1.2026", {4, 0}, "none", "10.01.2026"},
        // A part alone, from the month or the year.
        {Y, "", "14.02.2026", {6, 4}, "14.02.2026", "14.02.2026"},
        {Y, "2025", "14.02.2025", {10, 0}, "14.02.2025", "14.02.2025"},
        {Y, "1999.", "14.02.1999", {10, 0}, "14.02.1999", "14.02.1999"},
        {Y, "25", "14.02.25", {8, 0}, "none", "14.02.2025"},
        {M, "11", "14.11.2026", {6, 4}, "14.11.2026", "14.11.2026"},
        {M, "3/2024", "14.03.2024", {10, 0}, "14.03.2024", "14.03.2024"},
        {M, "12.2027", "14.12.2027", {10, 0}, "14.12.2027", "14.12.2027"},
        // A whole date from the month or the year.
        {Y, "10.11.2025", "10.11.2025", {10, 0}, "10.11.2025", "10.11.2025"},
        {Y, "1.2.2025", "01.02.2025", {10, 0}, "01.02.2025", "01.02.2025"},
        {Y, "10112025", "10.11.2025", {10, 0}, "10.11.2025", "10.11.2025"},
        {Y, "10.", "10.02.2026", {3, 2}, "10.02.2026", "10.02.2026"},
        {M, "10.11.2025", "10.11.2025", {10, 0}, "10.11.2025", "10.11.2025"},
        {M, "1.2.2025", "01.02.2025", {10, 0}, "01.02.2025", "01.02.2025"},
        {M, "10112025", "10.11.2025", {10, 0}, "10.11.2025", "10.11.2025"},
        {M, "30/11/2025", "30.11.2025", {10, 0}, "30.11.2025", "30.11.2025"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + " from part " + std::to_string(static_cast<int>(c.part)));
        const TypedDateEntry entry = Typed(c.part, c.keys);
        EXPECT_EQ(entry.Text(), c.text);
        EXPECT_EQ(entry.CaretAt().start, c.caret.start);
        EXPECT_EQ(entry.CaretAt().length, c.caret.length);
        EXPECT_EQ(Shown(entry.CompleteDate()), c.complete);
        EXPECT_EQ(Shown(entry.FinalDate()), c.final);
    }
}

// Backspace takes the last key back, the part moved to included; an entry begun again starts
// from what the picker shows then.
TEST(TypedDateEntryTest, ErasingAndBeginningAgain)
{
    TypedDateEntry entry = Typed(DatePart::Day, "10.1");
    ASSERT_TRUE(entry.Erase());
    EXPECT_EQ(entry.Text(), "10.02.2026");
    EXPECT_EQ(entry.Part(), DatePart::Month);
    ASSERT_TRUE(entry.Erase());  // the swallowed separator
    ASSERT_TRUE(entry.Erase());
    EXPECT_EQ(entry.Text(), "1.02.2026");
    EXPECT_EQ(entry.Part(), DatePart::Day);
    ASSERT_TRUE(entry.Erase());
    EXPECT_FALSE(entry.Erase());
    EXPECT_EQ(entry.Text(), "14.02.2026");

    EXPECT_FALSE(entry.Type('x'));
    entry.End();
    EXPECT_FALSE(entry.IsActive());
    entry.Begin(DatePart::Year, DateTime(2030, 7, 1));
    EXPECT_TRUE(entry.IsActive());
    EXPECT_TRUE(entry.Type('.'));
    EXPECT_EQ(entry.Text(), "01.07.2030") << "a separator on a year not typed does nothing";
}

}  // namespace
