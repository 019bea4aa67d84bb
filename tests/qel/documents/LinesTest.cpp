/*
 * Unit tests for the line models of the document editors, run without a database. StockLines files
 * each added assortment line under its species line in a SpecieArray, lists the rows grouped by
 * species with two-decimal quantities, and removes by list position. PvLines keeps input lines,
 * each with result lines that may not exceed the input quantity as shown. TextToInt reads a whole
 * number or gives 0.
 */
#include "qel/documents/PvLines.h"
#include "qel/documents/StockLines.h"
#include "qel/documents/TypedNumber.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Choice = StockLines::Choice;
using Empty = StockLines::EmptySpecies;

// Each choice pairs an id with the name the rows show; an empty Choice ({}) stands for nothing
// chosen.
const Choice kMolid{10, "Molid"};
const Choice kFag{11, "Fag"};
const Choice kGros{100, "Busteni gros"};
const Choice kFoc{101, "Lemn de foc"};

// One "Adauga" of the lines block.
struct AddStep {
    Choice specie;
    Choice sortiment;
    double quantity;
    double percent;
    // Only when true does the percentage count: it is then range-checked and shown; otherwise the
    // row shows 0.00.
    bool percentAllowed;
    // The value Add is expected to return for this step.
    bool accepted;
};

// A list row as species / assortment / quantity / percentage.
using Shown = std::vector<std::string>;

// Copies each row's cells into strings so whole lists compare against the expected rows in one
// check.
std::vector<Shown> Shown4(const StockLines& lines)
{
    std::vector<Shown> rows;
    for (const StockLines::Row& row : lines.Rows())
        rows.push_back({row.cells.begin(), row.cells.end()});
    return rows;
}

struct AddCase {
    const char* name;
    std::vector<AddStep> steps;
    std::vector<Shown> rows;
    // Expected size of the record, one entry per distinct species still held.
    std::size_t speciesLines;
};

class StockLinesAddTest : public ::testing::TestWithParam<AddCase> {};

TEST_P(StockLinesAddTest, ListsWhatWasAdded)
{
    SpecieArray record;
    // Remove mode: a species line left with no assortment is dropped from the record.
    StockLines lines(record, Empty::Remove);
    for (const AddStep& step : GetParam().steps)
        EXPECT_EQ(lines.Add(step.specie, step.sortiment, step.quantity, step.percent,
                            step.percentAllowed),
                  step.accepted);
    // Rows come grouped by species in the order species were first added. Molid/gros, Fag/gros,
    // Molid/foc list as Molid/gros, Molid/foc, Fag/gros.
    EXPECT_EQ(Shown4(lines), GetParam().rows);
    EXPECT_EQ(record.size(), GetParam().speciesLines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StockLinesAddTest,
    ::testing::Values(
        AddCase{"OneLine",
                {{kMolid, kGros, 12.5, 0, false, true}},
                {{"Molid", "Busteni gros", "12.50", "0.00"}},
                1},
        AddCase{"SecondAssortmentGoesUnderItsSpecies",
                {{kMolid, kGros, 1, 0, false, true},
                 {kFag, kGros, 2, 0, false, true},
                 {kMolid, kFoc, 3, 40, true, true}},
                {{"Molid", "Busteni gros", "1.00", "0.00"},
                 {"Molid", "Lemn de foc", "3.00", "40.00"},
                 {"Fag", "Busteni gros", "2.00", "0.00"}},
                2},
        AddCase{"SameSpeciesAndAssortmentTwiceMakesTwoRows",
                {{kMolid, kGros, 1, 0, false, true}, {kMolid, kGros, 1, 0, false, true}},
                {{"Molid", "Busteni gros", "1.00", "0.00"}, {"Molid", "Busteni gros", "1.00", "0.00"}},
                1},
        AddCase{"PercentageIgnoredOutsideTheFirewoodGroup",
                {{kMolid, kGros, 5, 30, false, true}},
                {{"Molid", "Busteni gros", "5.00", "0.00"}},
                1},
        AddCase{"PercentageOutOfRangeOnlyMattersWhereItCounts",
                {{kMolid, kFoc, 5, 100.5, true, false}, {kMolid, kGros, 5, 250, false, true}},
                {{"Molid", "Busteni gros", "5.00", "0.00"}},
                1},
        AddCase{"MissingChoiceOrNegativeQuantityAddsNothing",
                {{{}, kGros, 1, 0, false, false},
                 {kMolid, {}, 1, 0, false, false},
                 {kMolid, kGros, -0.01, 0, false, false}},
                {},
                0}),
    [](const auto& param) { return std::string(param.param.name); });

struct RemoveCase {
    const char* name;
    Empty mode;
    std::vector<int> removals;
    // Expected RemoveRow result for each removal, matched by index.
    std::vector<bool> removed;
    std::vector<Shown> rows;
    std::size_t speciesLines;
};

class StockLinesRemoveTest : public ::testing::TestWithParam<RemoveCase> {};

TEST_P(StockLinesRemoveTest, RemovesTheRowAtThePosition)
{
    SpecieArray record;
    StockLines lines(record, GetParam().mode);
    // Fill order is Molid/gros, Fag/foc at 50%, Molid/foc. Listed, the rows read Molid/gros,
    // Molid/foc, Fag/foc, so position 2 is Fag's only row.
    ASSERT_TRUE(lines.Add(kMolid, kGros, 1, 0, false));
    ASSERT_TRUE(lines.Add(kFag, kFoc, 2, 50, true));
    ASSERT_TRUE(lines.Add(kMolid, kFoc, 3, 0, false));
    for (std::size_t i = 0; i < GetParam().removals.size(); ++i)
        EXPECT_EQ(lines.RemoveRow(GetParam().removals[i]), GetParam().removed[i]) << i;
    EXPECT_EQ(Shown4(lines), GetParam().rows);
    // With Keep, a species emptied by removal stays in the record, so the count can exceed the
    // species shown. Removing position 0 four times gives true, true, true, then false once no row
    // is left, with two species lines kept.
    EXPECT_EQ(record.size(), GetParam().speciesLines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StockLinesRemoveTest,
    ::testing::Values(
        // Rows in fill order: Molid/gros, Molid/foc, Fag/foc.
        RemoveCase{"SecondRowIsTheSecondAssortmentOfTheFirstSpecies",
                   Empty::Remove, {1}, {true},
                   {{"Molid", "Busteni gros", "1.00", "0.00"}, {"Fag", "Lemn de foc", "2.00", "50.00"}},
                   2},
        RemoveCase{"LastAssortmentTakesTheSpeciesLineWithIt",
                   Empty::Remove, {2}, {true},
                   {{"Molid", "Busteni gros", "1.00", "0.00"}, {"Molid", "Lemn de foc", "3.00", "0.00"}},
                   1},
        RemoveCase{"KeptSpeciesLineIsNoLongerShown",
                   Empty::Keep, {2}, {true},
                   {{"Molid", "Busteni gros", "1.00", "0.00"}, {"Molid", "Lemn de foc", "3.00", "0.00"}},
                   2},
        RemoveCase{"RowsAfterAKeptEmptySpeciesStillMatchTheirPosition",
                   Empty::Keep, {0, 0, 0, 0}, {true, true, true, false}, {}, 2},
        RemoveCase{"PositionPastTheEndOrNegative",
                   Empty::Remove, {3, -1}, {false, false},
                   {{"Molid", "Busteni gros", "1.00", "0.00"},
                    {"Molid", "Lemn de foc", "3.00", "0.00"},
                    {"Fag", "Lemn de foc", "2.00", "50.00"}},
                   2}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(StockLinesTest, RowDataIsTheSpeciesLineIndex)
{
    SpecieArray record;
    StockLines lines(record, Empty::Keep);
    ASSERT_TRUE(lines.Add(kMolid, kGros, 1, 0, false));
    ASSERT_TRUE(lines.Add(kFag, kGros, 1, 0, false));
    ASSERT_TRUE(lines.Add(kMolid, kFoc, 1, 0, false));
    std::vector<std::size_t> species;
    for (const auto& row : lines.Rows())
        species.push_back(row.specie);
    EXPECT_EQ(species, (std::vector<std::size_t>{0, 0, 1}));
}

TEST(PvLinesTest, ResultsMayNotExceedTheInputQuantity)
{
    SpecieArray record;
    // true makes input lines unique per species and assortment; see
    // RepeatedInputsDependOnTheReport.
    PvLines lines(record, true);
    ASSERT_TRUE(lines.AddInput(kMolid, kGros, 10.0));
    // Fits when the results already on input 0 plus the new quantity stay within the input; equal
    // counts as fitting. Input 10 takes 4 then 6, after which 0.01 fails, 0 fits, and input 1 does
    // not exist.
    EXPECT_TRUE(lines.ResultFits(0, 10.0)) << "a first result of exactly the input quantity";
    ASSERT_TRUE(lines.AddResult(0, kFoc, 4.0));
    ASSERT_TRUE(lines.ResultFits(0, 6.0));
    ASSERT_TRUE(lines.AddResult(0, kFoc, 6.0));
    EXPECT_FALSE(lines.ResultFits(0, 0.01));
    EXPECT_TRUE(lines.ResultFits(0, 0.0));
    EXPECT_FALSE(lines.ResultFits(1, 0.0)) << "no such input line";
}

TEST(PvLinesTest, SumsCountTheQuantitiesAsShown)
{
    SpecieArray record;
    PvLines lines(record, true);
    ASSERT_TRUE(lines.AddInput(kMolid, kGros, 0.3));
    ASSERT_TRUE(lines.AddResult(0, kFoc, 0.1));
    // 0.1 + 0.2 is above 0.3 in binary; as shown it is exactly 0.30.
    EXPECT_TRUE(lines.ResultFits(0, 0.2));
    // The input is shown rounded to two decimals: 5.004 counts as 5.00.
    ASSERT_TRUE(lines.AddInput(kFag, kGros, 5.004));
    // The sums use two-decimal values, so 0.1 + 0.2 fits 0.3, and input 5.004 (shown 5.00) takes
    // 5.0.
    EXPECT_TRUE(lines.ResultFits(1, 5.0));
    // The new quantity counts as typed.
    EXPECT_FALSE(lines.ResultFits(1, 5.001));
}

TEST(PvLinesTest, RepeatedInputsDependOnTheReport)
{
    for (const bool unique : {true, false}) {
        SpecieArray record;
        PvLines lines(record, unique);
        EXPECT_TRUE(lines.AddInput(kMolid, kGros, 1));
        // A repeated species and assortment is refused only on a unique report; the record then
        // holds 2 lines instead of 3.
        EXPECT_EQ(lines.AddInput(kMolid, kGros, 2), !unique);
        EXPECT_TRUE(lines.AddInput(kMolid, kFoc, 3)) << "another assortment is another line";
        EXPECT_EQ(record.size(), unique ? 2u : 3u);
    }
}

TEST(PvLinesTest, RemovingAnInputTakesItsResults)
{
    SpecieArray record;
    PvLines lines(record, false);
    ASSERT_TRUE(lines.AddInput(kMolid, kGros, 10));
    ASSERT_TRUE(lines.AddInput(kFag, kGros, 8));
    ASSERT_TRUE(lines.AddResult(0, kFoc, 2));
    ASSERT_TRUE(lines.AddResult(1, kFoc, 3));
    ASSERT_TRUE(lines.AddResult(1, kGros, 4));
    EXPECT_EQ(lines.ResultRows(1),
              (std::vector<std::array<std::string, 3>>{{"Fag", "Lemn de foc", "3.00"},
                                                       {"Fag", "Busteni gros", "4.00"}}));
    // Input 1 (Fag) has results 3 then 4. Removing result 0 leaves one result, so index 1 no
    // longer exists.
    EXPECT_TRUE(lines.RemoveResult(1, 0));
    EXPECT_FALSE(lines.RemoveResult(1, 1));
    EXPECT_TRUE(lines.RemoveInput(0));
    EXPECT_EQ(lines.InputRows(),
              (std::vector<std::array<std::string, 3>>{{"Fag", "Busteni gros", "8.00"}}));
    // Removing input 0 drops its results and shifts Fag to index 0 with its remaining result;
    // index 1 then has neither rows nor an input to remove.
    EXPECT_EQ(lines.ResultRows(0),
              (std::vector<std::array<std::string, 3>>{{"Fag", "Busteni gros", "4.00"}}));
    EXPECT_TRUE(lines.ResultRows(1).empty());
    EXPECT_FALSE(lines.RemoveInput(1));
}

TEST(TypedNumberTest, ReadsTheWholeNumberOrNothing)
{
    const std::pair<const char*, int> cases[] = {
        {"", 0}, {"  ", 0}, {"42", 42}, {" 7 ", 7}, {"+3", 3}, {"-5", -5}, {"12abc", 0},
        {"abc", 0}, {"99999999999", 0}, {"1250", 1250}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(documents::TextToInt(text), value) << '"' << text << '"';
}

}  // namespace
