/*
 * Exercises the plain helpers behind the dialogs with no widgets involved: zoom-animation
 * rectangles, gradient line colours, dialog-unit conversion, parsing of numeric text, and lookups
 * in id arrays. Each test feeds fixed inputs and compares them with values worked out in its
 * comments. The expected numbers pin down integer truncation, rounding and first-match rules that
 * any change to these helpers has to keep.
 */
#include "qel/shell/dialogs/ArrayLookups.h"
#include "qel/shell/dialogs/DialogUnits.h"
#include "qel/shell/dialogs/Gradient.h"
#include "qel/shell/dialogs/NumericText.h"
#include "qel/shell/dialogs/ZoomGeometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// ZoomFromOrigin gives a 1 x 1 rectangle at the origin and ZoomFromCentre a 1 x 1 rectangle at the
// window's centre. Any other mode value, above or below these, gives back the window unchanged.
TEST(ZoomGeometry, FarEndFollowsTheMode)
{
    const ZoomRect window{100, 50, 301, 151};
    const ZoomPoint origin{7, 9};
    EXPECT_EQ(ZoomModeRect(ZoomFromOrigin, window, origin), (ZoomRect{7, 9, 8, 10}));
    // Integer halves of 100 + 301 and 50 + 151.
    EXPECT_EQ(ZoomModeRect(ZoomFromCentre, window, origin), (ZoomRect{200, 100, 201, 101}));
    EXPECT_EQ(ZoomModeRect(2, window, origin), window);
    EXPECT_EQ(ZoomModeRect(-1, window, origin), window);
    // A dialog given no origin zooms from the screen's top left corner.
    EXPECT_EQ(ZoomModeRect(ZoomFromOrigin, window, ZoomPoint{}), (ZoomRect{0, 0, 1, 1}));
}

TEST(ZoomGeometry, StepsTruncateTowardsZeroAndStopShortOfTheEnd)
{
    const ZoomRect start{10, 10, 11, 11};
    // The bottom edge (20) lies above the top edge (60), and each edge is expected to move on its
    // own towards its end value, without any reordering.
    const ZoomRect end{0, 60, 101, 20};
    const std::vector<ZoomRect> outlines = ZoomOutlines(start, end, 25);
    // There is one rectangle per step, counted from step 0. So 25 steps give 25 outlines, and the
    // end rectangle is not among them.
    ASSERT_EQ(outlines.size(), 25u);
    EXPECT_EQ(outlines.front(), start);
    // Step 24: 10 - 10 * 24 / 25 = 10 - 9.6 -> 0.4 -> 0 truncated; 10 + 50 * 24 / 25 = 58;
    // 11 + 90 * 24 / 25 = 97.4 -> 97; 11 + 9 * 24 / 25 = 19.64 -> 19.
    EXPECT_EQ(outlines.back(), (ZoomRect{1, 58, 97, 19}));
    // A negative movement truncates towards zero, not downwards: 10 + (-10) * 3 / 25 = 8.8 -> 9.
    EXPECT_EQ(ZoomStepRect(start, end, 3, 25).left, 9);
    // Only a step equal to the count lands exactly on the end rectangle, which is why the outline
    // list stops one step short of it.
    EXPECT_EQ(ZoomStepRect(start, end, 25, 25), end);
    // Large screen co-ordinates do not overflow.
    EXPECT_EQ(ZoomStepRect({0, 0, 0, 0}, {2000000000, 0, 0, 0}, 24, 25).left, 1920000000);
}

// Pins each dialog colour to its three components. If ColorRefToRgb unpacked the bytes in a
// different order, red and blue would show up swapped here.
TEST(Gradient, ColoursAreWindowsValuesInRedGreenBlueOrder)
{
    EXPECT_EQ(ColorRefToRgb(kGradientColor1), (Rgb{0x8F, 0x9C, 0xFB}));
    EXPECT_EQ(ColorRefToRgb(kGradientColor2), (Rgb{0xE8, 0xEB, 0xFE}));
    EXPECT_EQ(ColorRefToRgb(kRequiredEmptyColor), (Rgb{0xFF, 0xFF, 0xCE}));
    EXPECT_EQ(ColorRefToRgb(kRequiredFilledColor), (Rgb{0xCA, 0xFF, 0xCA}));
}

TEST(Gradient, LineColoursUseIntegerDivisionOverWidthPlusHeight)
{
    struct Case {
        int line;
        Rgb expected;
    };
    // 100 x 50 area: span 150. Red 143 -> 232 (+89), green 156 -> 235 (+79), blue 251 -> 254 (+3).
    const Case cases[] = {
        {1, {143 + 89 / 150, 156 + 79 / 150, 251}},
        {2, {144, 157, 251}},              // 178/150 = 1, 158/150 = 1, 6/150 = 0
        {75, {143 + 44, 156 + 39, 252}},   // 89*75/150 = 44.5 -> 44
        {149, {143 + 88, 156 + 78, 253}},  // the last line never reaches colour 2
    };
    for (const Case& c : cases)
        EXPECT_EQ(GradientLineColor(kGradientColor1, kGradientColor2, c.line, 100, 50), c.expected)
            << "line " << c.line;
    // A falling component divides towards zero as well: 200 -> 100 at line 1 of a 2 x 1 area
    // is 200 - 100 / 3 = 167.
    EXPECT_EQ(GradientLineColor(200, 100, 1, 2, 1).red, 167);
}

TEST(Gradient, EveryPixelHasALineDarkestAtTheTopLeft)
{
    const std::vector<Rgb> colors = GradientLineColors(kGradientColor1, kGradientColor2, 4, 3);
    ASSERT_EQ(colors.size(), 7u);
    EXPECT_EQ(GradientLineOfPixel(0, 0), 1);
    EXPECT_EQ(GradientLineOfPixel(3, 2), 6);
    // Pixels on one anti-diagonal share a line.
    EXPECT_EQ(GradientLineOfPixel(1, 0), GradientLineOfPixel(0, 1));
    // Red never falls from one line to the next, because the first colour's red is below the
    // second's.
    for (int e = 2; e <= 6; ++e)
        EXPECT_GE(colors[static_cast<std::size_t>(e)].red, colors[static_cast<std::size_t>(e - 1)].red);
    // A zero width yields no lines at all, even with a height of 10.
    EXPECT_TRUE(GradientLineColors(kGradientColor1, kGradientColor2, 0, 10).empty());
}

// The horizontal base unit is half the average letter width, rounded up: 312 / 26 = 12, then (12 +
// 1) / 2 = 6. The vertical base unit is the font height as given.
TEST(DialogUnits, ConvertWithTheFontsBaseUnits)
{
    // 52 letters 312 pixels wide: (312 / 26 + 1) / 2 = 6 across; 13 down.
    const DialogBaseUnits base = DialogBaseUnitsFromFont(312, 13);
    EXPECT_EQ(base.x, 6);
    EXPECT_EQ(base.y, 13);
    // Horizontal dialog units are quarters of base x: 205 * 6 / 4 = 307.5.
    EXPECT_EQ(DialogUnitsToPixelsX(205, base), 308); // 307.5 rounds up
    // Vertical dialog units are eighths of base y: 76 * 13 / 8 = 123.5.
    EXPECT_EQ(DialogUnitsToPixelsY(76, base), 124);  // 123.5 rounds up
    EXPECT_EQ(DialogUnitsToPixelsY(14, base), 23);   // 22.75
    EXPECT_EQ(DialogUnitsToPixelsX(-3, base), -5);   // -4.5 rounds away from zero
    // A zero divisor returns -1 instead of dividing.
    EXPECT_EQ(MulDivRound(1, 1, 0), -1);
}

TEST(NumericText, LeadingNumberOfATextAsTheDialogsReadIt)
{
    struct Case {
        const char* text;
        double value;
    };
    // The reading stops at the first character that cannot continue a number. A comma counts as
    // the decimal point, but only the first separator is taken, so "1,5,2" gives 1.5. A second
    // sign ("+-2") or a word ("nan") gives 0. An exponent ("1e2") is read.
    const Case cases[] = {
        {"12.5", 12.5}, {"  7", 7.0},  {"-1", -1.0},   {"+3", 3.0},   {"10,5", 10.5},
        {"1.5,2", 1.5}, {"1,5,2", 1.5}, {"-0,25", -0.25},
        {"3abc", 3.0},  {"abc", 0.0},  {"", 0.0},      {"-", 0.0},    {".5", 0.5},
        {"+-2", 0.0},   {"1e2", 100.0}, {"nan", 0.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(LeadingDecimalValue(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumericText, NumberFieldMustHoldOneDecimalNumberWhole)
{
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // Only the whole text, with surrounding blanks allowed, may form a single number. Grouped
    // thousands ("1.234,5"), hex, infinity, trailing letters and values out of range ("1e999")
    // give no value.
    const Case cases[] = {
        {"2.5", 2.5},           {" 10 ", 10.0},         {"-3.25", -3.25},     {"-", std::nullopt},
        {"2,5", 2.5},           {"12,5", 12.5},         {" 1234,56 ", 1234.56}, {"1,2,3", std::nullopt},
        {"1.234,5", std::nullopt}, {",", std::nullopt}, {"12abc", std::nullopt}, {"inf", std::nullopt},
        {"", std::nullopt},     {"0x1A", std::nullopt}, {"1e999", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseNumberField(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumericText, WholeNumbersAndCodesAreReadWholeOrNotAtAll)
{
    struct WholeCase {
        const char* text;
        std::optional<int> value;
    };
    // A number must fit in an int: 2147483647 passes and 2147483648 does not. One sign and
    // surrounding blanks are accepted, but a letter O in place of a zero is not.
    const WholeCase whole[] = {
        {"1250", 1250},          {" +7 ", 7},              {"-3", -3},
        {"2147483647", 2147483647}, {"2147483648", std::nullopt}, {"3000000000", std::nullopt},
        {"12a", std::nullopt},   {"1O", std::nullopt},     {"1.5", std::nullopt},
        {"+-1", std::nullopt},   {"", std::nullopt},       {" ", std::nullopt},
    };
    for (const WholeCase& c : whole)
        EXPECT_EQ(ParseWholeNumber(c.text), c.value) << '"' << c.text << '"';

    struct CodeCase {
        const char* text;
        std::optional<long long> value;
    };
    // A code must be digits only, with no sign or point, and at most 15 digits long. The
    // fifteen-nines code passes, and the 16-digit one gives no value.
    const CodeCase codes[] = {
        {"2850307330015", 2850307330015LL}, {" 2850307330015 ", 2850307330015LL},
        {"28503O7330015", std::nullopt},    {"2850307330015x", std::nullopt},
        {"-2850307330015", std::nullopt},   {"285030733001.5", std::nullopt},
        {"999999999999999", 999999999999999LL}, {"1000000000000000", std::nullopt},
        {"RO123", std::nullopt},            {"", std::nullopt},
    };
    for (const CodeCase& c : codes)
        EXPECT_EQ(ParseDigitCode(c.text, 15), c.value) << '"' << c.text << '"';
}

TEST(NumericText, RoundToIntDropsAFractionUpToOneHalf)
{
    struct Case {
        double value;
        int expected;
    };
    // For positive values a fraction of exactly one half is dropped (2.5 -> 2), and anything above
    // it rounds up (2.51 -> 3).
    const Case cases[] = {{2.5, 2}, {2.51, 3}, {-2.7, -2}, {-2.3, -2}, {0.49, 0}, {7.0, 7}, {0.0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(RoundToInt(c.value), c.expected) << c.value;
}

TEST(NumericText, NonNegativeAndPercentRules)
{
    struct Case {
        const char* text;
        bool nonNegative;
        bool percent;
    };
    // A percent must also be at most 100, so "100.01" and "100,5" are non-negative but not
    // percents. A blank text, a trailing unit ("250kg") or a second comma fails both checks.
    const Case cases[] = {
        {"0", true, true},         {"", false, false},       {"-1", false, false},
        {"abc", false, false},     {"100", true, true},      {"100.01", true, false},
        {"-0.5", false, false},    {" ", false, false},      {"250kg", false, false},
        {"12,5", true, true},      {"100,5", true, false},   {"1,2,3", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsNonNegativeText(c.text), c.nonNegative) << '"' << c.text << '"';
        EXPECT_EQ(IsPercentText(c.text), c.percent) << '"' << c.text << '"';
    }
}

// Builds a row with only id and id_tip_sortiment set; every other field keeps its default.
SpecieRow Line(int specie, int sortiment)
{
    SpecieRow row;
    row.id = specie;
    row.id_tip_sortiment = sortiment;
    return row;
}

TEST(ArrayLookups, FirstMatchOrNone)
{
    // Id 3 occurs twice, and the first entry's text is returned. A missing id or an empty list
    // gives an empty string.
    const std::vector<IdText> items{{3, "fag"}, {5, "stejar"}, {3, "brad"}};
    EXPECT_EQ(LookupTextById(items, 3), "fag");
    EXPECT_EQ(LookupTextById(items, 4), "");
    EXPECT_EQ(LookupTextById({}, 3), "");

    const SpecieArray lines{Line(10, 1), Line(20, 2), Line(10, 3), Line(20, 2)};
    // The index of the first row whose id matches is returned, or -1 when no row matches.
    EXPECT_EQ(FindSpecieRow(lines, 20), 1);
    EXPECT_EQ(FindSpecieRow(lines, 30), -1);
    EXPECT_EQ(FindSpecieRowByKeys(lines, 10, 3), 2);
    // The pair (20, 2) is at rows 1 and 3, and the earlier row is returned.
    EXPECT_EQ(FindSpecieRowByKeys(lines, 20, 2), 1);
    EXPECT_EQ(FindSpecieRowByKeys(lines, 20, 3), -1);

    const std::vector<unsigned> values{4, 0xFFFFFFFFu, 9};
    EXPECT_EQ(ArrayContainsValue(values, 9), 1);
    // static_cast<unsigned>(-1) equals 0xFFFFFFFF, so the largest value is matched like any other,
    // not treated as a marker.
    EXPECT_EQ(ArrayContainsValue(values, static_cast<unsigned>(-1)), 1);
    EXPECT_EQ(ArrayContainsValue(values, 5), 0);
    EXPECT_EQ(ArrayContainsValue({}, 5), 0);
}

}  // namespace
