#include "qel/shell/controls/ReportCompare.h"
#include "qel/shell/controls/ReportRowStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A store with one column of the given type holding the given texts, each row's data being
// its position at fill time.
ReportRowStore OneColumn(unsigned type, const std::vector<std::string>& texts)
{
    ReportRowStore store;
    store.AppendColumn("C");
    store.SetColumnType(0, type);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const int row = store.AddRow(texts[i]);
        store.SetRowData(row, static_cast<int>(i));
    }
    return store;
}

std::vector<std::string> Column0(const ReportRowStore& store)
{
    std::vector<std::string> texts;
    for (int r = 0; r < store.GetRowCount(); ++r)
        texts.push_back(store.GetCellText(r, 0));
    return texts;
}

using Texts = std::vector<std::string>;

TEST(ReportCompareTest, LeadingValues)
{
    struct Case {
        const char* text;
        long long integer;
        float number;
    };
    const Case cases[] = {
        {"12abc", 12, 12.0f},   {"abc", 0, 0.0f},       {"", 0, 0.0f},        {"  -7 kg", -7, -7.0f},
        {"+3", 3, 3.0f},        {"10,5", 10, 10.0f},    {"10.5", 10, 10.5f},  {".25", 0, 0.25f},
        {"1e3", 1, 1000.0f},    {"inf", 0, 0.0f},       {"99999999999999999999999", 9223372036854775807LL, 1e23f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LeadingInteger(c.text), c.integer);
        EXPECT_FLOAT_EQ(LeadingNumber(c.text), c.number);
    }
}

TEST(ReportCompareTest, DatesCompareYearThenMonthThenDay)
{
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    const Case cases[] = {
        {"", "", 0},
        {"", "01/01/1900", -1},
        {"01/01/1900", "", 1},
        {"31/12/2009", "01/01/2010", -1},  // the year decides before the day
        {"01/02/2010", "28/01/2010", 1},   // the month before the day
        {"05/03/2010", "04/03/2010", 1},
        {"05/03/2010", "05.03.2010", 0},   // any separator
        {"05/03", "05/03/2010", -1},       // a missing year counts as 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(CompareDateStrings(c.a, c.b), c.expected);
    }
}

TEST(ReportCompareTest, TextFoldsOnlyAsciiLetters)
{
    EXPECT_EQ(CompareTextNoCase("abc", "ABC"), 0);
    EXPECT_EQ(CompareTextNoCase("abc", "abd"), -1);
    EXPECT_EQ(CompareTextNoCase("ab", "abc"), -1);
    // '_' (0x5F) lies between 'Z' and 'a': after folding, letters sort after it.
    EXPECT_EQ(CompareTextNoCase("B", "_"), 1);
    // Bytes above 0x7F compare unsigned, after every ASCII letter.
    EXPECT_EQ(CompareTextNoCase("\xC8\x98" "a", "z"), 1);
}

TEST(ReportRowStoreTest, SortDirectionsPerColumnType)
{
    struct Case {
        const char* name;
        unsigned type;
        Texts input;
        Texts orderFlag1;
        Texts orderFlag0;
    };
    const Case cases[] = {
        {"text", kColumnText, {"beta", "Alpha", "gamma", "Delta"},
         {"gamma", "Delta", "beta", "Alpha"}, {"Alpha", "beta", "Delta", "gamma"}},
        {"integer", kColumnInteger, {"9", "12abc", "x", "-3", "100"},
         {"100", "12abc", "9", "x", "-3"}, {"-3", "x", "9", "12abc", "100"}},
        {"number", kColumnNumber, {"10,5", "10.5", "2.25", "", "10.4"},
         {"10.5", "10.4", "10,5", "2.25", ""}, {"", "2.25", "10,5", "10.4", "10.5"}},
        {"number with a decimal comma", kColumnCommaNumber, {"5,000", "12,500", "1.234,000", "", "5,250", "-0,5"},
         {"1.234,000", "12,500", "5,250", "5,000", "", "-0,5"}, {"-0,5", "", "5,000", "5,250", "12,500", "1.234,000"}},
        {"date", kColumnDate, {"02/01/2011", "", "31/12/2010", "15/06/2012"},
         {"", "31/12/2010", "02/01/2011", "15/06/2012"}, {"15/06/2012", "02/01/2011", "31/12/2010", ""}},
        {"unknown type sorts as text", 9, {"b", "A", "c"}, {"c", "b", "A"}, {"A", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportRowStore store = OneColumn(c.type, c.input);
        store.SortByColumn(0, 1);
        EXPECT_EQ(Column0(store), c.orderFlag1);
        store.SortByColumn(0, 0);
        EXPECT_EQ(Column0(store), c.orderFlag0);
    }
}

TEST(ReportRowStoreTest, HeaderClicksToggleOnlyOnTheSameColumn)
{
    ReportRowStore store;
    store.AppendColumn("Name");
    store.AppendColumn("Count");
    store.SetColumnType(1, kColumnInteger);
    for (auto [name, count] : {std::pair{"b", "1"}, {"a", "3"}, {"c", "2"}}) {
        const int row = store.AddRow(name);
        store.SetCellText(row, 1, count);
    }
    store.ColumnClicked(0);
    EXPECT_EQ(Column0(store), (Texts{"c", "b", "a"}));
    store.ColumnClicked(0);
    EXPECT_EQ(Column0(store), (Texts{"a", "b", "c"}));
    EXPECT_EQ(store.GetSortOrder(), 0);
    store.ColumnClicked(1);  // another column starts descending again
    EXPECT_EQ(store.GetSortColumn(), 1);
    EXPECT_EQ(store.GetSortOrder(), 1);
    EXPECT_EQ(Column0(store), (Texts{"a", "c", "b"}));
}

TEST(ReportRowStoreTest, ClickOnASingleRowStillRecordsTheSortColumn)
{
    for (const Texts& rows : {Texts{}, Texts{"only"}}) {
        ReportRowStore store = OneColumn(kColumnText, rows);
        store.ColumnClicked(0);
        EXPECT_EQ(store.GetSortColumn(), 0);
        EXPECT_EQ(store.GetSortOrder(), 1);
        store.ColumnClicked(0);
        EXPECT_EQ(store.GetSortOrder(), 0);
    }
}

TEST(ReportRowStoreTest, ColoursAndDataTravelWithTheirRows)
{
    ReportRowStore store = OneColumn(kColumnText, {"b", "c", "a"});
    store.SetRowColors(0, 0x0000FF, 0xCAFFCA);  // row "b"
    store.SortByColumn(0, 0);
    ASSERT_EQ(Column0(store), (Texts{"a", "b", "c"}));
    EXPECT_EQ(store.Row(1)->backColor, 0xCAFFCAu);
    EXPECT_EQ(store.Row(1)->textColor, 0x0000FFu);
    EXPECT_EQ(store.GetRowData(1), 0);
    EXPECT_EQ(store.Row(0)->backColor, kWhiteColor);
    EXPECT_EQ(store.GetRowData(0), 2);
}

TEST(ReportRowStoreTest, SortOfManyEqualAndOrderedKeysKeepsEveryRow)
{
    // Hoare partition on a list with few distinct keys, then on an already sorted one.
    std::vector<std::string> texts;
    for (int i = 0; i < 5000; ++i)
        texts.push_back(std::to_string(i % 7));
    ReportRowStore store = OneColumn(kColumnInteger, texts);
    store.SortByColumn(0, 0);
    std::vector<int> seen(5000, 0);
    for (int r = 0; r < store.GetRowCount(); ++r) {
        ++seen[static_cast<std::size_t>(store.GetRowData(r))];
        if (r > 0) {
            EXPECT_LE(LeadingInteger(store.GetCellText(r - 1, 0)), LeadingInteger(store.GetCellText(r, 0)));
        }
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), 5000);
    store.SortByColumn(0, 0);
    store.SortByColumn(0, 1);
    EXPECT_EQ(store.GetCellText(0, 0), "6");
    EXPECT_EQ(store.GetCellText(4999, 0), "0");
}

TEST(ReportRowStoreTest, AddRowAndInsertColumn)
{
    ReportRowStore store;
    store.AppendColumn("A");
    store.AppendColumn("B");
    store.AddRow("first");
    store.SetCellText(0, 1, "b1");
    EXPECT_EQ(store.AddRow("new", 0), 0);
    EXPECT_EQ(Column0(store), (Texts{"new", "first"}));
    EXPECT_EQ(store.GetCellText(0, 1), "");

    EXPECT_EQ(store.InsertColumn(10, "Z", 50, kAlignRight, kColumnNumber), 2);
    EXPECT_EQ(store.GetColumnCount(), 3);
    EXPECT_EQ(store.GetColumnTitle(2), "Z");
    EXPECT_EQ(store.Column(2)->type, kColumnNumber);
    EXPECT_EQ(store.GetCellText(1, 2), "");

    store.InsertColumn(1, "M", 80, kAlignLeft, kColumnText);
    EXPECT_EQ(store.GetCellText(1, 0), "first");
    EXPECT_EQ(store.GetCellText(1, 1), "");
    EXPECT_EQ(store.GetCellText(1, 2), "b1");
    EXPECT_EQ(store.Row(1)->cells.size(), 4u);
}

TEST(ReportRowStoreTest, DeleteAndFindByData)
{
    ReportRowStore store = OneColumn(kColumnText, {"a", "b", "c", "d"});
    store.SetRowData(3, -1);
    EXPECT_EQ(store.FindRowByData(-1), 3);
    store.DeleteRows(1, 2);
    EXPECT_EQ(Column0(store), (Texts{"a", "d"}));
    EXPECT_EQ(store.FindRowByData(2), -1);
    store.DeleteRows(1, 10);  // a count past the end stops at the end
    EXPECT_EQ(Column0(store), (Texts{"a"}));
    store.DeleteAllRows();
    EXPECT_EQ(store.GetRowCount(), 0);
    // Indexes that do not exist give empty values and change nothing.
    EXPECT_EQ(store.GetCellText(5, 0), "");
    store.SetCellText(5, 0, "x");
    EXPECT_EQ(store.GetRowData(-1), 0);
}


// Owners that keep one record per row find a row's record by its fill index, whatever the
// sort: it must follow the row through sorts, removals and insertions, and start again at a
// new fill.
TEST(ReportRowStoreTest, FillIndexFollowsTheRowThroughSortsAndRemovals)
{
    ReportRowStore store = OneColumn(kColumnText, {"UP 2", "UP 10", "UP 1", "UP 3"});
    auto fillIndexes = [&store] {
        std::vector<int> indexes;
        for (int r = 0; r < store.GetRowCount(); ++r)
            indexes.push_back(store.GetFillIndex(r));
        return indexes;
    };
    EXPECT_EQ(fillIndexes(), (std::vector<int>{0, 1, 2, 3}));
    store.ColumnClicked(0);  // Z to A
    EXPECT_EQ(Column0(store), (Texts{"UP 3", "UP 2", "UP 10", "UP 1"}));
    EXPECT_EQ(fillIndexes(), (std::vector<int>{3, 0, 1, 2}));

    // The owner removes the record of the first row shown, the row with it: the records after
    // it move up by one.
    store.DeleteRows(0, 1);
    EXPECT_EQ(fillIndexes(), (std::vector<int>{0, 1, 2}));
    store.DeleteRows(1, 1);  // "UP 10", the second record
    EXPECT_EQ(Column0(store), (Texts{"UP 2", "UP 1"}));
    EXPECT_EQ(fillIndexes(), (std::vector<int>{0, 1}));

    // A row inserted before another takes its place in the order; an appended one goes last.
    store.ColumnClicked(0);  // A to Z: "UP 1", "UP 2"
    EXPECT_EQ(store.AddRow("UP 0", 0), 0);
    store.AddRow("UP 9");
    EXPECT_EQ(Column0(store), (Texts{"UP 0", "UP 1", "UP 2", "UP 9"}));
    EXPECT_EQ(fillIndexes(), (std::vector<int>{1, 2, 0, 3}));

    EXPECT_EQ(store.GetFillIndex(-1), -1);
    EXPECT_EQ(store.GetFillIndex(4), -1);
    store.DeleteAllRows();
    Texts cells{"nou"};
    store.AppendRow(cells);
    EXPECT_EQ(store.GetFillIndex(0), 0);
}

// A list emptied and filled again reuses its rows: a reused row must come back as a new one,
// whatever the row it was held (longer texts, colours, data, more cells).
TEST(ReportRowStoreTest, RowsAppendedAfterDeleteAllAreFresh)
{
    ReportRowStore store;
    store.AppendColumn("A");
    store.AppendColumn("B");
    store.AppendColumn("C");
    Texts first{"Ocolul Silvic Piatra Neamț, cantonul Bistrița", "1234", "x"};
    for (int r = 0; r < 3; ++r) {
        const int row = store.AppendRow(first);
        store.SetRowData(row, 1000 + r);
        store.SetRowColors(row, 0x0000FF, 0xCAFFCA);
    }
    store.SortByColumn(1, 1);
    store.DeleteAllRows();
    EXPECT_EQ(store.GetRowCount(), 0);

    Texts shorter{"AB"};
    Texts longer{"CD", "1250", "z", "cut off"};
    EXPECT_EQ(store.AppendRow(shorter), 0);
    EXPECT_EQ(store.AppendRow(longer), 1);
    store.ReleaseSpareRows();
    Texts none;
    EXPECT_EQ(store.AppendRow(none), 2);
    for (int r = 0; r < store.GetRowCount(); ++r) {
        const ReportRow* row = store.Row(r);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->cells.size(), 3u) << r;
        EXPECT_EQ(row->data, 0) << r;
        EXPECT_EQ(row->textColor, kBlackColor) << r;
        EXPECT_EQ(row->backColor, kWhiteColor) << r;
    }
    EXPECT_EQ(store.Row(0)->cells, (Texts{"AB", "", ""}));
    EXPECT_EQ(store.Row(1)->cells, (Texts{"CD", "1250", "z"}));
    EXPECT_EQ(store.Row(2)->cells, (Texts{"", "", ""}));
}
TEST(ReportRowStoreTest, CopyText)
{
    ReportRowStore store;
    store.AppendColumn("Serie");
    store.AppendColumn("Numar");
    for (auto [serie, numar] : {std::pair{"AB", "1"}, {"CD", "2"}, {"EF", "3"}}) {
        const int row = store.AddRow(serie);
        store.SetCellText(row, 1, numar);
    }
    EXPECT_EQ(store.BuildCopyText({}), "");
    EXPECT_EQ(store.BuildCopyText({2, 0}), "Serie\tNumar\t\r\nAB\t1\t\r\nEF\t3\t\r\n");
}

} // namespace
