/*
 * Checks DateTime against calendar facts: conversion to and from OLE day numbers counted from
 * 1899-12-30, with the fraction as the time of day; the valid years 100 to 9999; how null and
 * invalid values format and sort; Format and Parse patterns; and day arithmetic. Most checks are
 * tables run in loops, and each failure is tagged with its input.
 */
#include "common/base/DateTime.h"

#include <gtest/gtest.h>

namespace {

// One day number and the calendar parts it must convert to.
struct OleCase {
    double days;
    int y, m, d, h, mi, s;
};

// Built by a static initialiser, before or after the library's own constants: it must not
// depend on their initialisation order.
const DateTime kBuiltAtStart(2024, 5, 17, 13, 45);

TEST(DateTime, DatesBuiltByStaticInitialisersAreRight)
{
    EXPECT_EQ(kBuiltAtStart.Format("%d/%m/%Y %H:%M"), "17/05/2024 13:45");
}

TEST(DateTime, OleDayNumbersMatchCalendarDates)
{
    // Day 2 is 1900-01-01, so 31 days of January and 28 of February later, day 61 is 1 March; a
    // leap day in 1900 would have made it 29 February. For -1.25 the whole part gives 29 December
    // and the quarter day adds 06:00.
    const OleCase cases[] = {
        {0.0, 1899, 12, 30, 0, 0, 0},
        {1.0, 1899, 12, 31, 0, 0, 0},
        {2.0, 1900, 1, 1, 0, 0, 0},
        {61.0, 1900, 3, 1, 0, 0, 0},          // 1900 is not a leap year
        {36526.0, 2000, 1, 1, 0, 0, 0},
        {36585.0, 2000, 2, 29, 0, 0, 0},      // 2000 is
        {45351.5, 2024, 2, 29, 12, 0, 0},
        {-1.25, 1899, 12, 29, 6, 0, 0},       // below zero the fraction still runs forwards
        {-0.5, 1899, 12, 30, 12, 0, 0},
        {-693593.0, 1, 1, 1, 0, 0, 0},        // outside the range: checked below
        {2958465.0, 9999, 12, 31, 0, 0, 0},
        {0.75, 1899, 12, 30, 18, 0, 0},
    };
    for (const OleCase& c : cases) {
        const DateTime dt = DateTime::FromOleDays(c.days);
        // A case with a year below 100 must come back Invalid, not as that calendar date.
        if (c.y < 100) {
            EXPECT_EQ(dt.GetStatus(), DateTime::Status::Invalid) << c.days;
            continue;
        }
        ASSERT_TRUE(dt.IsValid()) << c.days;
        EXPECT_EQ(dt.year(), c.y) << c.days;
        EXPECT_EQ(dt.month(), c.m) << c.days;
        EXPECT_EQ(dt.day(), c.d) << c.days;
        EXPECT_EQ(dt.hour(), c.h) << c.days;
        EXPECT_EQ(dt.minute(), c.mi) << c.days;
        EXPECT_EQ(dt.second(), c.s) << c.days;
        // Building the same parts must give an equal value, and converting that back must
        // reproduce the day number.
        const DateTime built(c.y, c.m, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(built, dt) << c.days;
        // -0.5 and 0.5 name the same moment; the canonical form is the positive one.
        EXPECT_DOUBLE_EQ(built.ToOleDays(), c.days == -0.5 ? 0.5 : c.days);
    }
}

TEST(DateTime, OutOfRangePartsMakeAnInvalidDate)
{
    struct Parts {
        int y, m, d, h, mi, s;
    };
    // Each row breaks one rule: no 29 February in 2023 or 1900, months 1 to 12, 30 days in April,
    // days from 1, hours below 24, minutes and seconds below 60, years 100 to 9999.
    const Parts invalid[] = {
        {2023, 2, 29, 0, 0, 0}, {1900, 2, 29, 0, 0, 0}, {2024, 13, 1, 0, 0, 0}, {2024, 0, 1, 0, 0, 0},
        {2024, 4, 31, 0, 0, 0}, {2024, 1, 0, 0, 0, 0}, {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, 0, 60, 0},
        {2024, 1, 1, 0, 0, 60}, {99, 1, 1, 0, 0, 0}, {10000, 1, 1, 0, 0, 0},
    };
    for (const Parts& p : invalid) {
        const DateTime dt(p.y, p.m, p.d, p.h, p.mi, p.s);
        EXPECT_EQ(dt.GetStatus(), DateTime::Status::Invalid) << p.y << "-" << p.m << "-" << p.d;
        // An invalid date formats as an empty string and reports year 0.
        EXPECT_EQ(dt.Format("%d/%m/%Y"), "");
        EXPECT_EQ(dt.year(), 0);
    }
    EXPECT_TRUE(DateTime(2024, 2, 29).IsValid());
    EXPECT_TRUE(DateTime(2000, 2, 29, 23, 59, 59).IsValid());
}

TEST(DateTime, NullFormatsAsEmptyAndSortsFirst)
{
    const DateTime null;
    EXPECT_TRUE(null.IsNull());
    EXPECT_EQ(null.Format("%d.%m.%Y"), "");
    EXPECT_EQ(null.ToOleDays(), 0.0);
    // The order is null, then invalid, then valid dates by time; null converts to day 0, yet it
    // differs from the date that day 0 gives.
    EXPECT_LT(null, DateTime::Invalid());
    EXPECT_LT(DateTime::Invalid(), DateTime(1900, 1, 1));
    EXPECT_LT(DateTime(1900, 1, 1), DateTime(1900, 1, 1, 0, 0, 1));
    EXPECT_NE(null, DateTime::FromOleDays(0));
}

TEST(DateTime, FormatPatterns)
{
    const DateTime dt(2024, 3, 5, 7, 8, 9);
    // %#d and %#m drop the leading zero, %y keeps two digits, %j is the three-digit day of year
    // (31 + 29 + 5 = 65 in 2024), %% writes one %, and the unknown %q is copied as it stands.
    const std::pair<const char*, const char*> cases[] = {
        {"%d/%m/%Y", "05/03/2024"},
        {"%d.%m.%Y.%H.%M.%S", "05.03.2024.07.08.09"},
        {"%d-%m-%Y", "05-03-2024"},
        {"%Y-%m-%d %H:%M:%S", "2024-03-05 07:08:09"},
        {"%#d.%#m.%y", "5.3.24"},
        {"%j 100%%", "065 100%"},
        {"%q", "%q"},
    };
    for (const auto& [pattern, expected] : cases)
        EXPECT_EQ(dt.Format(pattern), expected) << pattern;
}

TEST(DateTime, ParseReadsWhatFormatWrites)
{
    struct ParseCase {
        const char* text;
        const char* pattern;
        DateTime expected;
    };
    // Single-digit fields and spaces around the text are accepted, and %y maps 49 to 2049 and 50
    // to 1950; empty or blank text gives Null, while an impossible date, trailing text, another
    // separator, a letter or missing fields give Invalid.
    const ParseCase cases[] = {
        {"05.03.2024.07.08.09", "%d.%m.%Y.%H.%M.%S", DateTime(2024, 3, 5, 7, 8, 9)},
        {"5/3/2024", "%d/%m/%Y", DateTime(2024, 3, 5)},
        {" 31/12/9999 ", "%d/%m/%Y", DateTime(9999, 12, 31)},
        {"1/1/49", "%d/%m/%y", DateTime(2049, 1, 1)},
        {"1/1/50", "%d/%m/%y", DateTime(1950, 1, 1)},
        {"", "%d/%m/%Y", DateTime::Null()},
        {"   ", "%d/%m/%Y", DateTime::Null()},
        {"29/02/2023", "%d/%m/%Y", DateTime::Invalid()},
        {"05/03/2024 x", "%d/%m/%Y", DateTime::Invalid()},
        {"05-03-2024", "%d/%m/%Y", DateTime::Invalid()},
        {"a/03/2024", "%d/%m/%Y", DateTime::Invalid()},
        {"05.03.2024", "%d.%m.%Y.%H.%M.%S", DateTime::Invalid()},
    };
    for (const ParseCase& c : cases) {
        const DateTime got = DateTime::Parse(c.text, c.pattern);
        // The status is compared on its own, so a mix-up between Null and Invalid shows up in the
        // failure.
        EXPECT_EQ(got.GetStatus(), c.expected.GetStatus()) << c.text;
        EXPECT_EQ(got, c.expected) << c.text;
    }
}

TEST(DateTime, DayArithmeticAndWeekDays)
{
    // AddDays keeps the time of day, 18:00 here, and crosses the 2024 leap day; DaysSince gives
    // the difference in days.
    const DateTime d(2024, 2, 28, 18, 0, 0);
    EXPECT_EQ(d.AddDays(1).Format("%d/%m/%Y %H"), "29/02/2024 18");
    EXPECT_EQ(d.AddDays(-28).Format("%d/%m/%Y"), "31/01/2024");
    EXPECT_EQ(d.DatePart().Format("%H:%M"), "00:00");
    EXPECT_DOUBLE_EQ(d.AddDays(28).DaysSince(d), 28.0);
    // Null stays null under arithmetic, and stepping past 9999-12-31 gives Invalid.
    EXPECT_TRUE(DateTime::Null().AddDays(3).IsNull());
    EXPECT_EQ(DateTime(9999, 12, 31).AddDays(1).GetStatus(), DateTime::Status::Invalid);
    // Week days run from 1 for Sunday to 7 for Saturday, also before day 0.
    EXPECT_EQ(DateTime(1899, 12, 30).dayOfWeek(), 7);  // Saturday
    EXPECT_EQ(DateTime(2024, 3, 3).dayOfWeek(), 1);    // Sunday
    EXPECT_EQ(DateTime(1899, 12, 24).dayOfWeek(), 1);
    EXPECT_EQ(DateTime(2024, 12, 31).dayOfYear(), 366);
}

TEST(DateTime, NowIsValid)
{
    // Now reads the clock, so only validity and a lower bound on the year are checked.
    const DateTime now = DateTime::Now();
    ASSERT_TRUE(now.IsValid());
    EXPECT_GE(now.year(), 2024);
}

}  // namespace
