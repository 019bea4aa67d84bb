/*
 * Tests the path from a report definition and its data to printed pages. BuildBands makes header,
 * group, row, subtotal and total bands with formatted cells, and CheckTableFields names any field
 * a data set lacks. FormatCell writes values with a dot between thousands and a comma before
 * decimals. SplitTallRows cuts rows taller than a limit into parts by lines, and Paginate lists
 * the band indices of each page. Band heights here are set by hand so the page arithmetic can be
 * followed: bands of 10 on pages of 45 fit four to a page.
 */
#include "common/text/DecimalText.h"
#include "prinvex/ReportBands.h"

#include <gtest/gtest.h>

using namespace prinvex;

namespace {

// The cell makers fill a DataCell in the order flag, text, number, date-time, kind; a default
// DataCell{} is the NULL cell these tests print as empty.
DataCell Text(const std::string& text) { return {false, text, 0.0, {}, ValueKind::Text}; }
// The text keeps six decimals, while the formatted cells the tests expect differ from it, so
// explicit formats work from the numeric value.
DataCell Number(double value) { return {false, FixedDecimalText(value, 6), value, {}, ValueKind::Decimal}; }
DataCell Whole(int value) { return {false, std::to_string(value), static_cast<double>(value), {}, ValueKind::Whole}; }

// Quantities of two species, ordered by species, as a grouped data set returns them.
DataTable Quantities()
{
    DataTable t;
    t.columns = {"specie", "denumire", "cantitate"};
    // The last Stejar row has a NULL quantity, which must print empty and stay out of both the sum
    // and the count.
    t.rows = {{Text("Fag"), Text("a"), Number(1.5)}, {Text("Fag"), Text("b"), Number(1232.25)},
        {Text("Stejar"), Text("c"), Number(10)}, {Text("Stejar"), Text("d"), DataCell{}}};
    return t;
}

TableDef QuantityTable(bool grouped)
{
    TableDef t;
    t.dataSet = "d";
    t.groupField = grouped ? "specie" : "";
    t.groupCaption = "Specia:";
    // The first column has no field, which makes it the running row number.
    ColumnDef number{"Nr.", "", 10, Align::Right, {}, TotalKind::None};
    ColumnDef name{"Denumire", "denumire", 50, Align::Left, {}, TotalKind::None};
    ColumnDef quantity{"Cantitate", "cantitate", 20, Align::Right, {FormatKind::Number, 2}, TotalKind::Sum};
    // Linii reads the same cantitate field as the column before it but counts non-NULL values, and
    // its Int format rounds each row's quantity, so 1.5 shows as "2".
    ColumnDef count{"Linii", "cantitate", 10, Align::Right, {FormatKind::Int, 0}, TotalKind::Count};
    t.columns = {number, name, quantity, count};
    return t;
}

// Reduces bands to their kinds so a whole band sequence can be checked in one assertion.
std::vector<BandKind> Kinds(const std::vector<Band>& bands)
{
    std::vector<BandKind> kinds;
    for (const Band& b : bands)
        kinds.push_back(b.kind);
    return kinds;
}

TEST(ReportBands, GroupsGetHeadersSubtotalsAndAGrandTotal)
{
    ReportDefinition def;
    def.tables = {QuantityTable(true)};
    const std::vector<Band> bands = BuildBands(def, {Quantities()});
    using K = BandKind;
    // Each group gets a header, its rows and a subtotal, and a single Total closes the table after
    // the last group.
    ASSERT_EQ(Kinds(bands), (std::vector<K>{K::TableHeader, K::GroupHeader, K::Row, K::Row, K::Subtotal,
                                K::GroupHeader, K::Row, K::Row, K::Subtotal, K::Total}));
    EXPECT_EQ(bands[1].text, "Specia: Fag");
    // Row 1 of Fag: number 1, name a, 1.5 at two decimals as "1,50", and the Linii column showing
    // 1.5 rounded to "2".
    EXPECT_EQ(bands[2].cells, (std::vector<std::string>{"1", "a", "1,50", "2"}));
    // The name wraps; the row number and the numbers stay on one line.
    EXPECT_EQ(bands[2].fixed, (std::vector<bool>{true, false, true, true}));
    EXPECT_FALSE(bands[2].shaded);
    EXPECT_TRUE(bands[3].shaded);
    // The Fag subtotal is 1.5 + 1232.25 = 1233.75, grouped as "1.233,75".
    EXPECT_EQ(bands[4].cells[2], "1.233,75");
    EXPECT_EQ(bands[4].text, "Total Fag");
    EXPECT_FALSE(bands[6].shaded);  // zebra starts again in each group
    EXPECT_EQ(bands[7].cells[2], "");  // NULL prints empty and counts for nothing
    EXPECT_EQ(bands[8].cells[2], "10,00");
    // The Stejar count is 1: of its two rows only the one holding 10 has a value.
    EXPECT_EQ(bands[8].cells[3], "1");
    // The grand total spans both groups: 1233.75 + 10 = 1243.75, and the count is 2 + 1 = 3.
    EXPECT_EQ(bands[9].cells[2], "1.243,75");
    EXPECT_EQ(bands[9].cells[3], "3");
}

TEST(ReportBands, EmptyTableShowsItsNoteAndNoTotals)
{
    ReportDefinition def;
    def.tables = {QuantityTable(false)};
    def.tables[0].emptyText = "Nu exista date";
    DataTable empty;
    empty.columns = {"specie", "denumire", "cantitate"};
    const std::vector<Band> bands = BuildBands(def, {empty});
    // With no rows only the header and an Empty band carrying emptyText appear, and no Total even
    // though a column is summed.
    ASSERT_EQ(Kinds(bands), (std::vector<BandKind>{BandKind::TableHeader, BandKind::Empty}));
    EXPECT_EQ(bands[1].text, "Nu exista date");
}

TEST(ReportBands, FieldsThatAreNoColumnOfTheDataSetAreNamed)
{
    TableDef table = QuantityTable(true);
    std::string error;
    EXPECT_TRUE(CheckTableFields(table, Quantities(), error)) << error;

    // A misspelt field is refused with a message naming the column caption, the field and the data
    // set.
    table.columns[1].field = "denumre";
    EXPECT_FALSE(CheckTableFields(table, Quantities(), error));
    EXPECT_EQ(error, "Coloana 'Denumire' cere campul 'denumre', pe care setul de date 'd' nu il are");

    table = QuantityTable(true);
    // The group field is checked too, with its own message.
    table.groupField = "specia";
    EXPECT_FALSE(CheckTableFields(table, Quantities(), error));
    EXPECT_EQ(error, "Tabelul se grupeaza dupa campul 'specia', pe care setul de date 'd' nu il are");
}

struct CellCase {
    const char* name;
    DataCell cell;
    ColumnFormat format;
    const char* text;
};

// Each CellCase runs as its own test, named by its name field through the lambda at the end of the
// instantiation.
class CellFormats : public ::testing::TestWithParam<CellCase> {};

TEST_P(CellFormats, WriteTheValueAsARomanianOfficeReadsIt)
{
    EXPECT_EQ(FormatCell(GetParam().cell, GetParam().format), GetParam().text);
}

// The stored text differs from every expected output, so the date formats are built from the
// DateTime value.
const DataCell kDate{false, "01-03-2026", 0.0, DateTime(2026, 3, 1, 14, 5), ValueKind::Date};

// Worked cases: 999.999 rounds to 1000.00 before grouping, giving "1.000,00"; -0.0004 at three
// decimals rounds to zero and prints without a minus; Int neither groups thousands nor keeps
// decimals and rounds 2.5 up to 3; an empty format falls back on the cell's kind, and text cells
// print as stored.
INSTANTIATE_TEST_SUITE_P(Cells, CellFormats,
    ::testing::Values(
        CellCase{"thousands_and_decimals", Number(1234.5), {FormatKind::Number, 2}, "1.234,50"},
        CellCase{"millions", Number(-1234567.891), {FormatKind::Number, 3}, "-1.234.567,891"},
        CellCase{"no_decimals", Number(15500), {FormatKind::Number, 0}, "15.500"},
        CellCase{"rounded", Number(2.346), {FormatKind::Number, 1}, "2,3"},
        CellCase{"below_a_thousand", Number(999.999), {FormatKind::Number, 2}, "1.000,00"},
        CellCase{"no_minus_for_zero", Number(-0.0004), {FormatKind::Number, 3}, "0,000"},
        CellCase{"whole_number_ungrouped", Number(12345), {FormatKind::Int, 0}, "12345"},
        CellCase{"whole_number_rounded", Number(2.5), {FormatKind::Int, 0}, "3"},
        CellCase{"auto_decimal", Number(15.5), {}, "15,500"},
        CellCase{"auto_whole", Whole(20261), {}, "20261"},
        CellCase{"auto_text_kept", Text("1.5 mc"), {}, "1.5 mc"},
        CellCase{"date", kDate, {FormatKind::Date, 0}, "01.03.2026"},
        CellCase{"date_time", kDate, {FormatKind::DateTime, 0}, "01.03.2026 14:05"},
        CellCase{"auto_date_time", kDate, {}, "01.03.2026 14:05"},
        CellCase{"null", DataCell{}, {FormatKind::Number, 2}, ""}),
    [](const ::testing::TestParamInfo<CellCase>& p) { return std::string(p.param.name); });

// Each band is 10 high, so how many fit a page is a simple division.
std::vector<Band> Sized(std::vector<BandKind> kinds)
{
    std::vector<Band> bands;
    for (BandKind k : kinds) {
        bands.emplace_back(k, 0);
        bands.back().height = 10.0;
    }
    return bands;
}

TEST(ReportBands, PagesRepeatTheTableHeader)
{
    using K = BandKind;
    std::vector<K> kinds{K::Heading, K::TableHeader};
    for (int i = 0; i < 9; ++i)
        kinds.push_back(K::Row);
    // A page of 45 holds four bands of 10 (40) but not five (50).
    const auto pages = Paginate(Sized(kinds), 45.0);
    // 4 bands fit a page: heading, header and two rows, then the header and three rows twice.
    ASSERT_EQ(pages.size(), 4u);
    // Pages hold indices into the band list; the table header, index 1, opens each later page,
    // while the heading, index 0, stays on the first.
    EXPECT_EQ(pages[0], (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(pages[1], (std::vector<int>{1, 4, 5, 6}));
    EXPECT_EQ(pages[2], (std::vector<int>{1, 7, 8, 9}));
    EXPECT_EQ(pages[3], (std::vector<int>{1, 10}));
}

TEST(ReportBands, GroupHeaderAndCaptionNeverCloseAPage)
{
    using K = BandKind;
    // The group header would be the last band of page 1; the second table's caption and header
    // would be the last bands of page 2.
    const auto pages = Paginate(Sized({K::TableHeader, K::Row, K::Row, K::GroupHeader, K::Row, K::Row, K::Gap,
                                    K::TableCaption, K::TableHeader, K::Row}),
        40.0);
    ASSERT_EQ(pages.size(), 3u);
    // Band 3, a group header, would end page 1, so it moves to page 2, which again starts with the
    // table header 0.
    EXPECT_EQ(pages[0], (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(pages[1], (std::vector<int>{0, 3, 4, 5, 6}));
    // The caption 7 and header 8 move to page 3 with their first row 9; no earlier header is
    // repeated there because the second table's own header is present.
    EXPECT_EQ(pages[2], (std::vector<int>{7, 8, 9}));
}

TEST(ReportBands, HeadingTallerThanAPageGetsItsOwnPage)
{
    std::vector<Band> bands = Sized({BandKind::Heading, BandKind::TableHeader, BandKind::Row});
    bands[0].height = 100.0;
    // The 100-high heading exceeds the 40-high page; it still gets a page, alone, and the rest
    // starts on the next one.
    const auto pages = Paginate(bands, 40.0);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0], (std::vector<int>{0}));
    EXPECT_EQ(pages[1], (std::vector<int>{1, 2}));
}

// A row whose name wraps onto seven lines, beside a one-line number, in lines of 10 under a
// padding of 2.
Band TallRow()
{
    Band row(BandKind::Row, 0);
    row.cells = {"1", "lung", "7,00"};
    row.lines = {{"1"}, {"l1", "l2", "l3", "l4", "l5", "l6", "l7"}, {"7,00"}};
    // 72 = seven lines of 10 plus the padding of 2.
    row.height = 72.0;
    return row;
}

TEST(ReportBands, RowTallerThanThePageIsSplitWithoutLosingALine)
{
    Band header(BandKind::TableHeader, 0);
    header.height = 10.0;
    // Three lines need 3 * 10 + 2 = 32, within the limit of 35; four would need 42. The header
    // passes through unchanged, so the result is the header plus three parts.
    const std::vector<Band> split = SplitTallRows({header, TallRow()}, {35.0}, 10.0, 2.0);
    // Three lines fit in 35: the seven lines go in parts of 3, 3 and 1.
    ASSERT_EQ(split.size(), 4u);
    EXPECT_EQ(split[1].lines[1], (std::vector<std::string>{"l1", "l2", "l3"}));
    // One-line cells go wholly into the first part.
    EXPECT_EQ(split[1].lines[0], (std::vector<std::string>{"1"}));
    // Each part's height is recomputed from its own lines: 3 * 10 + 2 = 32.
    EXPECT_DOUBLE_EQ(split[1].height, 32.0);
    EXPECT_EQ(split[2].lines[1], (std::vector<std::string>{"l4", "l5", "l6"}));
    EXPECT_TRUE(split[2].lines[0].empty());  // the number stands in the first part only
    EXPECT_EQ(split[3].lines[1], (std::vector<std::string>{"l7"}));
    // The last part holds one line: 1 * 10 + 2 = 12.
    EXPECT_DOUBLE_EQ(split[3].height, 12.0);

    // The parts then flow over pages of 45 under the repeated header, every line on a page.
    const auto pages = Paginate(split, 45.0);
    ASSERT_EQ(pages.size(), 3u);
    // Header 10 plus one part 32 makes 42, within 45; a second part would make 74, so each part
    // gets its own page under the repeated header.
    EXPECT_EQ(pages[0], (std::vector<int>{0, 1}));
    EXPECT_EQ(pages[1], (std::vector<int>{0, 2}));
    EXPECT_EQ(pages[2], (std::vector<int>{0, 3}));
}

TEST(ReportBands, RowThatFitsAPageIsNotSplit)
{
    // The limit of 72 equals the row's height and the row stays whole, so a row exactly at the
    // limit is not split.
    const std::vector<Band> split = SplitTallRows({TallRow()}, {72.0}, 10.0, 2.0);
    ASSERT_EQ(split.size(), 1u);
    EXPECT_EQ(split[0].lines[1].size(), 7u);
}

}  // namespace
