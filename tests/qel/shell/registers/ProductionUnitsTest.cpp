/*
 * Checks the production_units helpers: how UaColumnText builds and shortens the UA column, how
 * RemoveUp and RemoveUa consult a usage-test callback before removing a row, how MarkEdited
 * changes only stored rows, and how FormatUaNumber rounds. Rows are built with Up, which derives
 * each UA id from its UP's id. The Usage struct answers the callback from a map and records every
 * id it is asked about, so the tests can check both the result and whether the check ran at all.
 */
#include "qel/shell/registers/ProductionUnits.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using namespace production_units;

// Builds a UP row whose UAs get the ids id*10+1, id*10+2 and so on: Up(7, "7", {"7A", "7B"}) gives
// UA ids 71 and 72. A UP with id -1 gives every UA the id -1 as well. The codes vector is taken by
// value so that each code can be moved into its row.
UpRow Up(int id, const std::string& nr, std::vector<std::string> codes = {})
{
    UpRow up;
    up.id = id;
    up.nr_up = nr;
    int uaId = id * 10;
    for (std::string& code : codes) {
        UaRow ua;
        ua.id = id == -1 ? -1 : ++uaId;
        ua.cod = std::move(code);
        up.uas.push_back(ua);
    }
    return up;
}

// Answers the usage test from a table; every id asked is remembered.
struct Usage {
    std::map<int, int> answers;
    std::vector<int> asked;
    // The lambda captures this, so the Usage object must outlive every call to the returned test.
    // An id with no entry in answers gets 0.
    UsageTest Test()
    {
        return [this](int id) {
            asked.push_back(id);
            const auto it = answers.find(id);
            return it == answers.end() ? 0 : it->second;
        };
    }
};

TEST(ProductionUnits, UaColumnListsTheCodesAndCutsAfterFiftyCharacters)
{
    UpRow up = Up(1, "12", {"1A", "1B", "2"});
    EXPECT_EQ(UaColumnText(up), "1A; 1B; 2; ");
    // A UA whose modificat is 3 no longer appears in the column text, and its separator goes with
    // it.
    up.uas[1].modificat = 3;
    EXPECT_EQ(UaColumnText(up), "1A; 2; ");

    // 12 codes of "12345" make 84 characters.
    UpRow wide = Up(2, "13", std::vector<std::string>(12, "12345"));
    const std::string text = UaColumnText(wide);
    // The first 50 characters are kept and three dots are added, so the text is 53 long.
    EXPECT_EQ(text.size(), 53u);
    EXPECT_EQ(text.substr(0, 50), wide.UaSummary().substr(0, 50));
    EXPECT_EQ(text.substr(50), "...");

    // Exactly fifty characters stay whole.
    UpRow exact = Up(3, "14", std::vector<std::string>(6, "12345"));
    exact.uas.emplace_back();
    exact.uas.back().cod = "123456";
    ASSERT_EQ(exact.UaSummary().size(), 50u);
    EXPECT_EQ(UaColumnText(exact), exact.UaSummary());
}

// One usage answer and what both removal tests expect from it: the result, whether the usage test
// ran, and whether the removed row is recorded for the save.
struct RemovalCase {
    const char* name;
    int id;      // of the UP or UA removed
    int answer;  // of the usage test
    Removal expected;
    bool asked;
    bool kept;   // among the removed ones, for the save
};

class RemovalTest : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(RemovalTest, UpIsRemovedOnlyWhenNoActUsesIt)
{
    const RemovalCase& c = GetParam();
    // The row at index 1 is removed. Index 2 holds an unsaved row with nr_up "N", so after a
    // removal it moves to index 1, and the nr_up check below tells the two outcomes apart.
    std::vector<UpRow> current = {Up(7, "7", {"7A"}), Up(c.id, "X", {"XA"}), Up(-1, "N")};
    std::vector<UpRow> removed;
    Usage usage;
    usage.answers[c.id] = c.answer;

    EXPECT_EQ(RemoveUp(current, removed, 1, usage.Test()), c.expected);
    EXPECT_EQ(usage.asked, c.asked ? std::vector<int>{c.id} : std::vector<int>{});
    const bool gone = c.expected == Removal::Removed;
    ASSERT_EQ(current.size(), gone ? 2u : 3u);
    EXPECT_EQ(current[1].nr_up, gone ? "N" : "X");
    ASSERT_EQ(removed.size(), c.kept ? 1u : 0u);
    if (c.kept) {
        EXPECT_EQ(removed[0].id, c.id);
        EXPECT_EQ(removed[0].uas.size(), 1u);
    }
}

TEST_P(RemovalTest, UaIsRemovedOnlyWhenNoActUsesIt)
{
    const RemovalCase& c = GetParam();
    UpRow up = Up(7, "7", {"7A", "7B"});
    // Only the second UA takes the case's id, so that id alone decides whether the UA counts as
    // stored.
    up.uas[1].id = c.id;
    Usage usage;
    usage.answers[c.id] = c.answer;

    EXPECT_EQ(RemoveUa(up, 1, usage.Test()), c.expected);
    EXPECT_EQ(usage.asked, c.asked ? std::vector<int>{c.id} : std::vector<int>{});
    EXPECT_EQ(up.uas.size(), c.expected == Removal::Removed ? 1u : 2u);
    // removedUaIds holds unsigned ids. Only a stored UA that is actually removed is added to it.
    EXPECT_EQ(up.removedUaIds,
              c.kept ? std::vector<unsigned>{static_cast<unsigned>(c.id)} : std::vector<unsigned>{});
}

// An answer of 0 removes a stored row, 1 gives InUse, and -1 gives CheckFailed. In the last two
// cases the row stays. An unsaved row (id -1) is removed without asking, even with answer 1, and
// nothing is recorded for the save.
INSTANTIATE_TEST_SUITE_P(
    UsageAnswers, RemovalTest,
    ::testing::Values(RemovalCase{"StoredAndFree", 1500, 0, Removal::Removed, true, true},
                      RemovalCase{"StoredAndUsed", 1500, 1, Removal::InUse, true, false},
                      RemovalCase{"TestFailed", 1500, -1, Removal::CheckFailed, true, false},
                      RemovalCase{"NotStoredYet", -1, 1, Removal::Removed, false, false}),
    [](const ::testing::TestParamInfo<RemovalCase>& p) { return std::string(p.param.name); });

// Index 1 in a one-row list and index 0 in a UP without UAs are both out of range. Each gives
// NoSuchRow, changes nothing and never calls the usage test.
TEST(ProductionUnits, RemovingPastTheEndChangesNothing)
{
    std::vector<UpRow> current = {Up(1, "1")};
    std::vector<UpRow> removed;
    Usage usage;
    EXPECT_EQ(RemoveUp(current, removed, 1, usage.Test()), Removal::NoSuchRow);
    EXPECT_EQ(RemoveUa(current[0], 0, usage.Test()), Removal::NoSuchRow);
    EXPECT_EQ(current.size(), 1u);
    EXPECT_TRUE(usage.asked.empty());
}

TEST(ProductionUnits, AnEditMarksOnlyStoredRowsModified)
{
    UpRow stored = Up(4, "4");
    MarkEdited(stored);
    EXPECT_EQ(stored.state, UpRow::kModified);

    UpRow added = Up(-1, "5");
    // An unsaved row keeps kNew and its -1 id after an edit.
    added.state = UpRow::kNew;
    MarkEdited(added);
    EXPECT_EQ(added.state, UpRow::kNew);
    EXPECT_EQ(added.id, -1);

    UaRow storedUa;
    storedUa.id = 9;
    MarkEdited(storedUa);
    // A stored UA (id 9) gets modificat 2. A UA whose modificat is already 1 keeps it.
    EXPECT_EQ(storedUa.modificat, 2);
    UaRow addedUa;
    addedUa.modificat = 1;
    MarkEdited(addedUa);
    EXPECT_EQ(addedUa.modificat, 1);
}

TEST(ProductionUnits, UaNumbersShowTwoDecimals)
{
    // 1500.256 rounds to 1500.26, and whole or one-decimal values are padded to two decimals.
    EXPECT_EQ(FormatUaNumber(1500.256), "1500.26");
    EXPECT_EQ(FormatUaNumber(0), "0.00");
    EXPECT_EQ(FormatUaNumber(35.5), "35.50");
}

}  // namespace
