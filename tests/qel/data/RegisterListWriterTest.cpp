/*
 * Tests how RegisterListWriter turns view rows into list rows, feeding it FakeRow rows and writing
 * into the MemoryList and MemoryText sinks. Cells maps one row to the text of its cells. A writer
 * built over a view is driven in order: Begin, then Add for each row, then End. On a full load
 * Begin sets the column types, empties the list and shows 0, and End shows the row count. A writer
 * given a row id instead of -1 rewrites only the matching existing row and leaves the counter
 * untouched.
 */
#include "MemorySinks.h"

#include "qel/data/RegisterListWriter.h"
#include "qel/data/RegisterView.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace {

using tarvo::test::MemoryList;
using tarvo::test::MemoryText;

using Texts = std::map<std::string, std::string>;
using Dates = std::map<std::string, DateTime>;

// A view row: texts by column; dates by column; absent columns read as NULL.
class FakeRow : public RowReader {
public:
    // Texts serve both GetString and GetInt; dates sit in their own map because GetDateTime reads
    // only that one.
    FakeRow(std::map<std::string, std::string> texts, std::map<std::string, DateTime> dates = {})
        : texts_(std::move(texts)), dates_(std::move(dates))
    {
    }
    std::string GetString(const std::string& c) const override
    {
        const auto it = texts_.find(c);
        // A missing column reads as an empty string, the NULL case the writer must show as an
        // empty cell.
        return it == texts_.end() ? std::string() : it->second;
    }
    int GetInt(const std::string& c) const override
    {
        const auto it = texts_.find(c);
        // A missing column gives -1 and a present one goes through std::stoi, so every ID given
        // here is numeric text.
        return it == texts_.end() ? -1 : std::stoi(it->second);
    }
    DateTime GetDateTime(const std::string& c) const override
    {
        const auto it = dates_.find(c);
        // A missing date gives a default DateTime, which the transport-note case expects to show
        // as an empty cell.
        return it == dates_.end() ? DateTime() : it->second;
    }

private:
    std::map<std::string, std::string> texts_;
    std::map<std::string, DateTime> dates_;
};

const RegisterView& View(int templateId)
{
    // Records a test failure when the template id has no view; every caller passes an id that has
    // one.
    const RegisterView* view = FindRegisterView(templateId);
    EXPECT_NE(view, nullptr);
    return *view;
}

TEST(RegisterListWriter, CellRules)
{
    // Each case names a view by template id, a row, and the exact cells Cells must produce, in the
    // view's column order.
    const struct {
        const char* label;
        int templateId;
        FakeRow row;
        std::vector<std::string> cells;
    } cases[] = {
        {"legal person: attribute glued to the number without .000", 131,
         FakeRow(Texts{{"ID", "1"}, {"DENUMIRE", "Firma"}, {"CF_ATRIBUT", "RO"}, {"CF_CNP_NUMAR", "12345678.000"},
                  {"NR_REGISTRU", "J01"}, {"TIP_JUDET", "Alba"}, {"TIP_LOCALITATE", "Blaj"}}),
         {"Firma", "RO12345678", "J01", "Alba", "Blaj"}},
        {"legal person without attribute nor number", 131,
         FakeRow(Texts{{"ID", "1"}, {"DENUMIRE", "Firma"}}), {"Firma", "", "", "", ""}},
        {"natural person: the number alone without .000", 132,
         FakeRow(Texts{{"ID", "2"}, {"DENUMIRE", "Ion"}, {"CF_CNP_NUMAR", "1800101010011.000"}, {"BI_SERIE", "AB"},
                  {"BI_NUMAR", "123456"}, {"TIP_JUDET", "Cluj"}, {"TIP_LOCALITATE", "Dej"}}),
         {"Ion", "1800101010011", "AB", "123456", "Cluj", "Dej"}},
        {"only a trailing .000 is cut", 132,
         FakeRow(Texts{{"ID", "2"}, {"CF_CNP_NUMAR", "1.0005"}}), {"", "1.0005", "", "", "", ""}},
        {"transport note with NUMAR_LA 0", 173,
         FakeRow(Texts{{"ID", "3"}, {"SERIE", "AB"}, {"NUMAR", "10"}, {"NUMAR_LA", "0"}}, Dates{{"DATA", DateTime(2026, 1, 5)}}),
         {"AB", "10", "05/01/2026"}},
        {"transport note with NUMAR_LA empty and a NULL date", 173,
         FakeRow(Texts{{"ID", "3"}, {"SERIE", "AB"}, {"NUMAR", "10"}}), {"AB", "10", ""}},
        {"range of transport notes", 173,
         FakeRow(Texts{{"ID", "3"}, {"SERIE", "AB"}, {"NUMAR", "10"}, {"NUMAR_LA", "15"}}, Dates{{"DATA", DateTime(2026, 12, 31, 23, 59)}}),
         {"AB", "10 - 15", "31/12/2026"}},
        {"machine numbers with the decimal comma", 135,
         FakeRow(Texts{{"ID", "4"}, {"DENUMIRE", "Gater"}, {"VECHIME", "2.500"}, {"PRODUCTIVITATE", "5.000"},
                  {"RANDAMENT", "0.750"}, {"TIP_UTILAJ", "Banzic"}}),
         {"Gater", "2,500", "5,000", "0,750", "Banzic"}},
        {"thousands grouped, signs and NULLs kept", 135,
         FakeRow(Texts{{"ID", "4"}, {"DENUMIRE", "Gater"}, {"VECHIME", "-12.000"}, {"PRODUCTIVITATE", "1234567.125"}}),
         {"Gater", "-12,000", "1.234.567,125", "", ""}},
        {"a text that is no plain number is shown as read", 135,
         FakeRow(Texts{{"ID", "4"}, {"VECHIME", "inf"}, {"PRODUCTIVITATE", "1000"}, {"RANDAMENT", "1e+20"}}),
         {"", "inf", "1.000", "1e+20", ""}},
    };
    for (const auto& c : cases) {
        // For example, 131 cuts only a trailing .000 from "12345678.000" and glues CF_ATRIBUT "RO"
        // in front, giving "RO12345678"; 135 turns "1234567.125" into "1.234.567,125", with dots
        // grouping thousands and a comma before the decimals.
        SCOPED_TRACE(c.label);
        EXPECT_EQ(RegisterListWriter::Cells(View(c.templateId), c.row), c.cells);
    }
}

// The machines' number columns sort by value, the dates of the documents as dates; every other
// column as text.
TEST(RegisterListWriter, NumberAndDateColumnsAreTyped)
{
    // Keys are column indexes of the list; a column left out must carry no type at all, so 131
    // expects an empty map.
    const std::map<int, std::map<int, ListColumnType>> expected = {
        {135, {{1, ListColumnType::CommaNumber}, {2, ListColumnType::CommaNumber}, {3, ListColumnType::CommaNumber}}},
        {159, {{1, ListColumnType::Date}}},
        {173, {{2, ListColumnType::Date}}},
        {131, {}},
    };
    for (const auto& [templateId, types] : expected) {
        SCOPED_TRACE(templateId);
        MemoryList list;
        // nullptr means no counter and -1 means a full load; the last argument is the agent's id,
        // which matters only for row colours.
        RegisterListWriter writer(View(templateId), list, nullptr, -1, 1);
        // Begin alone sets the column types, so no rows are needed to check them.
        writer.Begin();
        EXPECT_EQ(list.columnTypes, types);
    }
}

TEST(RegisterListWriter, EveryRegisterHasItsViewAndNoOtherIdHasOne)
{
    // The ids in the exact order RegisterViews yields them, so adding or reordering a view means
    // updating this list.
    const std::vector<int> ids = {131, 132, 134, 135, 136, 145, 151, 154, 159, 161, 163, 165, 167, 169, 171, 173};
    std::vector<int> found;
    for (const RegisterView& v : RegisterViews()) {
        found.push_back(v.templateId);
        // Every view's SQL must carry the " where %s" slot; a view without it fails here with its
        // template id.
        EXPECT_NE(v.sql.find(" where %s"), std::string::npos) << v.templateId;
    }
    EXPECT_EQ(found, ids);
    // An id next to the known ones, yet not among them, must find no view.
    EXPECT_EQ(FindRegisterView(130), nullptr);
}

TEST(RegisterListWriter, FullLoadAppendsRowsWithIdsCountsThemAndColoursTheAgent)
{
    for (const int templateId : {131, 132, 134}) {
        SCOPED_TRACE(templateId);
        MemoryList list;
        // A stale row proves that Begin on a full load clears the list before any Add.
        list.AddRow("old row");
        MemoryText counter;
        // Agent id 7 equals the second row's ID, so that row is the agent's own.
        RegisterListWriter writer(View(templateId), list, &counter, -1, 7);
        writer.Begin();
        EXPECT_TRUE(list.rows.empty());
        EXPECT_EQ(counter.text, "0");
        writer.Add(FakeRow(Texts{{"ID", "5"}, {"DENUMIRE", "Alta"}}));
        writer.Add(FakeRow(Texts{{"ID", "7"}, {"DENUMIRE", "Agentul"}}));
        writer.End();
        ASSERT_EQ(list.rows.size(), 2u);
        EXPECT_EQ(list.rows[0].data, 5);
        EXPECT_EQ(list.rows[1].data, 7);
        EXPECT_EQ(list.rows[1].cells[0], "Agentul");
        EXPECT_EQ(counter.text, "2");
        // Rows get 0xFFFFFF by default; only the agent's own row may take another colour.
        EXPECT_EQ(list.rows[0].backColor, 0xFFFFFFu);
        // Only the person lists colour the agent's own row.
        EXPECT_EQ(list.rows[1].backColor, templateId == 134 ? 0xFFFFFFu : 0xCAFFCAu);
    }
}

TEST(RegisterListWriter, EmptyResultShowsZero)
{
    MemoryList list;
    MemoryText counter;
    RegisterListWriter writer(View(173), list, &counter, -1, 1);
    // Begin then End with no Add must still write the counter, setting it to 0 rather than leaving
    // it blank.
    writer.Begin();
    writer.End();
    EXPECT_TRUE(list.rows.empty());
    EXPECT_EQ(counter.text, "0");
}

TEST(RegisterListWriter, RefreshRewritesOnlyItsRowInPlace)
{
    MemoryList list;
    MemoryText counter;
    RegisterListWriter load(View(171), list, &counter, -1, 1);
    load.Begin();
    load.Add(FakeRow(Texts{{"ID", "1"}, {"SERIE", "AA"}, {"NUMAR_INCEPUT", "1"}, {"NUMAR_SFARSIT", "50"}}));
    load.Add(FakeRow(Texts{{"ID", "2"}, {"SERIE", "BB"}, {"NUMAR_INCEPUT", "1"}, {"NUMAR_SFARSIT", "50"}}));
    load.End();
    // Counter writes made by the full load, kept to show that the refresh below makes none.
    const int counterChanges = counter.changes;

    // Passing 2 instead of -1 makes this writer refresh the row whose data is 2 and keep the rest
    // of the list as it is.
    RegisterListWriter refresh(View(171), list, &counter, 2, 1);
    refresh.Begin();
    refresh.Add(FakeRow(Texts{{"ID", "2"}, {"SERIE", "CC"}, {"NUMAR_INCEPUT", "5"}, {"NUMAR_SFARSIT", "9"}}));
    refresh.End();
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(list.rows[0].cells, (std::vector<std::string>{"AA", "1", "50"}));
    EXPECT_EQ(list.rows[1].cells, (std::vector<std::string>{"CC", "5", "9"}));
    EXPECT_EQ(list.rows[1].data, 2);
    // The refreshed row is redrawn once, in place, rather than removed and appended again.
    EXPECT_EQ(list.rows[1].redraws, 1);
    EXPECT_EQ(counter.changes, counterChanges);
    EXPECT_EQ(counter.text, "2");

    // A row that left the list is not brought back by a refresh.
    RegisterListWriter gone(View(171), list, &counter, 9, 1);
    // Id 9 matches no row in the list, so Add has nothing to rewrite and the list keeps its two
    // rows.
    gone.Begin();
    gone.Add(FakeRow(Texts{{"ID", "9"}, {"SERIE", "ZZ"}}));
    gone.End();
    EXPECT_EQ(list.rows.size(), 2u);
}

TEST(RegisterListWriter, DateColumnsOfThreeRegistersSortAsDates)
{
    // Maps each template id to its one date column, or nullopt when it has none; 163 and 173 both
    // keep the date in column 2.
    const std::map<int, std::optional<int>> expected = {{159, 1}, {163, 2}, {173, 2}, {145, std::nullopt}, {131, std::nullopt}};
    for (const auto& [templateId, column] : expected) {
        SCOPED_TRACE(templateId);
        MemoryList list;
        RegisterListWriter writer(View(templateId), list, nullptr, -1, 1);
        writer.Begin();
        if (column) {
            // Exactly one typed column is allowed, so a stray number type on a date register also
            // fails here.
            ASSERT_EQ(list.columnTypes.size(), 1u);
            EXPECT_EQ(list.columnTypes.at(*column), ListColumnType::Date);
        } else {
            EXPECT_TRUE(list.columnTypes.empty());
        }
    }
}

}  // namespace
