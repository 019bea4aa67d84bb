#include "qel/shell/controls/ColumnWidthLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct LayoutCase {
    const char* name;
    std::vector<ColumnWidthNeed> needs;
    int nameColumn;
    int viewport;
    std::vector<int> widths;
};

class ColumnWidthLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ColumnWidthLayoutTest, Widths)
{
    const LayoutCase& c = GetParam();
    EXPECT_EQ(LayOutColumnWidths(c.needs, c.nameColumn, c.viewport), c.widths);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ColumnWidthLayoutTest,
    ::testing::Values(
        LayoutCase{"NamesTakeWhatIsLeft", {{115, 60}, {80, 50}, {46, 40}}, 0, 600, {474, 80, 46}},
        LayoutCase{"NamesLastTakeWhatIsLeft", {{115, 80}, {80, 50}, {160, 150}}, 2, 600, {115, 80, 405}},
        LayoutCase{"ExactFitChangesNothing", {{200, 100}, {100, 50}}, 0, 300, {200, 100}},
        // 40 short: the others hold 60 and 20 beyond their least, and give 30 and 10.
        LayoutCase{"OthersGiveInProportion", {{300, 300}, {160, 100}, {80, 60}}, 0, 500, {300, 130, 70}},
        LayoutCase{"OthersNeverBelowTheirLeast", {{300, 300}, {160, 100}, {80, 60}}, 0, 400, {300, 100, 60}},
        LayoutCase{"NoSurplusScrolls", {{300, 300}, {100, 100}}, 0, 350, {300, 100}},
        // The others give all 80 they can; the names give the last 60 of what they hold beyond
        // their texts, so that the last column shows whole.
        LayoutCase{"NamesGiveUpWhenTheOthersCannot", {{300, 200}, {160, 100}, {80, 60}}, 0, 400, {240, 100, 60}},
        LayoutCase{"NamesNeverBelowTheirLeast", {{300, 200}, {160, 100}, {80, 60}}, 0, 300, {200, 100, 60}},
        // 2 short, 3 to give: each gives its one, and the names take back what was given over.
        LayoutCase{"RoundingGivesEnough", {{100, 100}, {31, 30}, {31, 30}, {31, 30}}, 0, 191, {101, 30, 30, 30}},
        LayoutCase{"NoNameColumnKeepsNaturalWidths", {{115, 60}, {80, 50}}, -1, 600, {115, 80}},
        LayoutCase{"HiddenZeroWidthColumnStaysZero", {{100, 60}, {0, 0}, {80, 50}}, 0, 300, {220, 0, 80}}),
    [](const ::testing::TestParamInfo<LayoutCase>& p) { return std::string(p.param.name); });

}  // namespace
