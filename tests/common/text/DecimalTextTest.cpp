/*
 * Checks that decimal numbers are written and read the same way whether the process is in the C
 * locale or the Romanian one. FixedDecimalText must give exactly what "%.*f" gives in the C
 * locale, including its rounding. LeadingDecimal must read the longest leading number as strtod
 * does in the C locale and report how many characters it used. ParseNumberField must accept a
 * comma or a point in a typed field. Every check runs once per locale through InBothLocales.
 */
#include "RomanianLocale.h"
#include "common/text/DecimalText.h"
#include "common/text/NumberParse.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using tarvo::test::RomanianLocale;

namespace {

// Runs `check` in the C locale the process starts in, then under the Romanian one.
template <typename Check>
void InBothLocales(Check check)
{
    for (const bool romanian : {false, true}) {
        SCOPED_TRACE(romanian ? "ro_RO.UTF-8" : "C");
        // The locale object is made only on the second pass, so the first pass stays in the
        // starting locale, and it ends with its iteration.
        std::optional<RomanianLocale> ro;
        if (romanian) {
            ro.emplace();
            // A failed ASSERT returns only from InBothLocales, so `check` is skipped when the
            // Romanian locale cannot be set.
            ASSERT_TRUE(ro->Active()) << RomanianLocale::kMissing;
        }
        check();
    }
}

struct FixedCase {
    double value;
    int decimals;
    const char* text;
};

TEST(DecimalText, FixedTextWritesAPointAndRoundsAsPrintf)
{
    // The expected texts follow printf's rounding of the stored double. For example, 0.125 is
    // exact and rounds to the even "0.12", and 2.5 with no decimals gives "2".
    const FixedCase cases[] = {
        {1375.75, 2, "1375.75"},
        {12.5, 2, "12.50"},
        {12.5, 6, "12.500000"},
        {1234567.891, 3, "1234567.891"},
        {0.125, 2, "0.12"},  // an exact tie goes to the even digit
        {0.375, 2, "0.38"},
        {2.675, 2, "2.67"},  // the double lies just below 2.675
        {-0.001, 2, "-0.00"},
        {-1250.5, 0, "-1250"},
        {2.5, 0, "2"},
        {1e21, 2, "1000000000000000000000.00"},
        {12.5, -1, "12.500000"},  // printf's default of six decimals
        {std::numeric_limits<double>::infinity(), 2, "inf"},
        {-std::numeric_limits<double>::infinity(), 2, "-inf"},
    };
    InBothLocales([&] {
        for (const FixedCase& c : cases)
            EXPECT_EQ(FixedDecimalText(c.value, c.decimals), c.text) << c.value << " with " << c.decimals;
    });
}

TEST(DecimalText, FixedTextIsPrintfsTextInTheCLocale)
{
    // Extremes plus a spread of values: i = -2 gives -0.01 + 5.48 = 5.47, and the loop multiplying
    // by 7.3 runs from 1e-9 up to 1e18.
    std::vector<double> values{std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min()};
    for (int i = -1500; i <= 1500; ++i)
        values.push_back(i * 0.005 + i * i * 1.37);
    for (double v = 1e-9; v < 1e18; v *= 7.3)
        values.push_back(v);
    struct Expected {
        double value;
        int decimals;
        std::string text;
    };
    // The expected texts are made here, before any locale switch, so both passes compare against
    // C-locale snprintf.
    std::vector<Expected> expected;
    for (const double v : values)
        for (const int decimals : {0, 2, 3, 6}) {
            // The largest double has 309 integer digits, so with up to 6 decimals, a point and the
            // terminator it fits in 400.
            char text[400];
            std::snprintf(text, sizeof text, "%.*f", decimals, v);
            expected.push_back({v, decimals, text});
        }
    InBothLocales([&] {
        for (const Expected& e : expected)
            ASSERT_EQ(FixedDecimalText(e.value, e.decimals), e.text) << e.value << " with " << e.decimals;
    });
}

struct LeadingCase {
    const char* text;
    double value;
    std::size_t used;
};

TEST(DecimalText, LeadingDecimalReadsAsStrtodInTheCLocale)
{
    // `used` counts leading spaces and stops at the first character that cannot continue the
    // number. Text without a number gives 0.0 with 0 used.
    const LeadingCase cases[] = {
        {"1375.75", 1375.75, 7},
        {"  12.5 mc", 12.5, 6},
        {"+.5", 0.5, 3},
        {"-3e2", -300.0, 4},
        {"1,5", 1.0, 1},  // a comma ends the number
        {"1.234,5", 1.234, 5},
        {"12.500000", 12.5, 9},
        {"", 0.0, 0},
        {"mc", 0.0, 0},
        {"-", 0.0, 0},
    };
    InBothLocales([&] {
        for (const LeadingCase& c : cases) {
            // The 99 shows whether `used` is written even when nothing is read.
            std::size_t used = 99;
            EXPECT_DOUBLE_EQ(LeadingDecimal(c.text, &used), c.value) << '"' << c.text << '"';
            EXPECT_EQ(used, c.used) << '"' << c.text << '"';
        }
    });
    // A view need not end where its text ends.
    EXPECT_DOUBLE_EQ(LeadingDecimal(std::string_view("12.5678").substr(0, 4)), 12.5);
}

// The editors' reading of a typed number, which once went through strtod and refused "12,5"
// under the Romanian locale.
TEST(DecimalText, TypedNumbersReadTheSameUnderEveryLocale)
{
    // The whole field must be one number, with spaces allowed around it. Grouping, trailing words
    // and an out-of-range exponent give nullopt.
    InBothLocales([] {
        EXPECT_EQ(ParseNumberField("12,5"), 12.5);
        EXPECT_EQ(ParseNumberField(" 1375.75 "), 1375.75);
        EXPECT_EQ(ParseNumberField("-0,25"), -0.25);
        EXPECT_EQ(ParseNumberField("1e3"), 1000.0);
        EXPECT_EQ(ParseNumberField("1.234,5"), std::nullopt);
        EXPECT_EQ(ParseNumberField("12,5 mc"), std::nullopt);
        EXPECT_EQ(ParseNumberField("1e999"), std::nullopt);
    });
}

}  // namespace
