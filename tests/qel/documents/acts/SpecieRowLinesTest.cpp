/*
 * Tests SpecieRowLines: adding lines locks their species id, each row shows the amount with two
 * decimals, and Remove and SortimentAt reject indices outside the current rows.
 */
#include "qel/documents/acts/SpecieRowLines.h"

#include <gtest/gtest.h>

namespace {

TEST(SpecieRowLines, TheSpeciesIsFixedOnlyWhileTheLineHoldsAssortments)
{
    SpecieRowLines lines;
    EXPECT_EQ(lines.LockedSpecie(), -1);
    lines.Add({110, "Fag"}, {117, "Lemn de foc gros"}, 1250.5);
    lines.Add({110, "Fag"}, {117, "Lemn de foc gros"}, 2000);
    EXPECT_EQ(lines.LockedSpecie(), 110);
    EXPECT_EQ(lines.Rows().size(), 2u);
    EXPECT_EQ(lines.Rows()[0], (std::array<std::string, 3>{"Fag", "Lemn de foc gros", "1250.50"}));

    // Index 2 is one past the two rows, so both bounds are checked before the rows are removed
    // from the end.
    EXPECT_FALSE(lines.Remove(2));
    EXPECT_FALSE(lines.Remove(-1));
    EXPECT_EQ(lines.SortimentAt(2), -1);
    EXPECT_TRUE(lines.Remove(1));
    EXPECT_TRUE(lines.Remove(0));
    EXPECT_EQ(lines.LockedSpecie(), -1);
    // The species stays named after its last assortment is gone.
    EXPECT_EQ(lines.Row().id, 110);
}

}  // namespace
