#include "prinvex/ReportBands.h"

#include <gtest/gtest.h>

using namespace prinvex;

namespace {

DataCell Text(const std::string& text) { return {false, text, 0.0, {}}; }
DataCell Number(double value) { return {false, std::to_string(value), value, {}}; }

// Quantities of two species, ordered by species, as a grouped data set returns them.
DataTable Quantities()
{
    DataTable t;
    t.columns = {"specie", "denumire", "cantitate"};
    t.rows = {{Text("Fag"), Text("a"), Number(1.5)}, {Text("Fag"), Text("b"), Number(2.25)},
        {Text("Stejar"), Text("c"), Number(10)}, {Text("Stejar"), Text("d"), DataCell{}}};
    return t;
}

TableDef QuantityTable(bool grouped)
{
    TableDef t;
    t.dataSet = "d";
    t.groupField = grouped ? "specie" : "";
    t.groupCaption = "Specia:";
    ColumnDef number{"Nr.", "", 10, Align::Right, {}, TotalKind::None};
    ColumnDef name{"Denumire", "denumire", 50, Align::Left, {}, TotalKind::None};
    ColumnDef quantity{"Cantitate", "cantitate", 20, Align::Right, {FormatKind::Number, 2}, TotalKind::Sum};
    ColumnDef count{"Linii", "cantitate", 10, Align::Right, {FormatKind::Int, 0}, TotalKind::Count};
    t.columns = {number, name, quantity, count};
    return t;
}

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
    ASSERT_EQ(Kinds(bands), (std::vector<K>{K::TableHeader, K::GroupHeader, K::Row, K::Row, K::Subtotal,
                                K::GroupHeader, K::Row, K::Row, K::Subtotal, K::Total}));
    EXPECT_EQ(bands[1].text, "Specia: Fag");
    EXPECT_EQ(bands[2].cells, (std::vector<std::string>{"1", "a", "1.50", "2"}));
    EXPECT_FALSE(bands[2].shaded);
    EXPECT_TRUE(bands[3].shaded);
    EXPECT_EQ(bands[4].cells[2], "3.75");
    EXPECT_EQ(bands[4].text, "Total Fag");
    EXPECT_FALSE(bands[6].shaded);  // zebra starts again in each group
    EXPECT_EQ(bands[7].cells[2], "");  // NULL prints empty and counts for nothing
    EXPECT_EQ(bands[8].cells[2], "10.00");
    EXPECT_EQ(bands[8].cells[3], "1");
    EXPECT_EQ(bands[9].cells[2], "13.75");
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
    ASSERT_EQ(Kinds(bands), (std::vector<BandKind>{BandKind::TableHeader, BandKind::Empty}));
    EXPECT_EQ(bands[1].text, "Nu exista date");
}

TEST(ReportBands, FieldMissingFromTheDataSetPrintsEmpty)
{
    ReportDefinition def;
    def.tables = {QuantityTable(false)};
    def.tables[0].columns[1].field = "nu_exista";
    const std::vector<Band> bands = BuildBands(def, {Quantities()});
    EXPECT_EQ(bands[1].cells[1], "");
}

TEST(ReportBands, CellFormats)
{
    DataCell date{false, "01-03-2026", 0.0, DateTime(2026, 3, 1, 14, 5)};
    EXPECT_EQ(FormatCell(date, {FormatKind::Date, 0}), "01.03.2026");
    EXPECT_EQ(FormatCell(date, {FormatKind::DateTime, 0}), "01.03.2026 14:05");
    EXPECT_EQ(FormatCell(date, {}), "01.03.2026 14:05");
    EXPECT_EQ(FormatCell(Number(2.345), {FormatKind::Number, 1}), "2.3");
    EXPECT_EQ(FormatCell(Number(2.5), {FormatKind::Int, 0}), "3");
    EXPECT_EQ(FormatCell(DataCell{}, {FormatKind::Number, 2}), "");
}

std::vector<Band> Sized(std::vector<BandKind> kinds)
{
    std::vector<Band> bands;
    for (BandKind k : kinds)
        bands.push_back({k, 0, {}, {}, false, 10.0});
    return bands;
}

TEST(ReportBands, PagesRepeatTheTableHeader)
{
    using K = BandKind;
    std::vector<K> kinds{K::Heading, K::TableHeader};
    for (int i = 0; i < 9; ++i)
        kinds.push_back(K::Row);
    const auto pages = Paginate(Sized(kinds), 45.0);
    // 4 bands fit a page: heading, header and two rows, then the header and three rows twice.
    ASSERT_EQ(pages.size(), 4u);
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
    EXPECT_EQ(pages[0], (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(pages[1], (std::vector<int>{0, 3, 4, 5, 6}));
    EXPECT_EQ(pages[2], (std::vector<int>{7, 8, 9}));
}

TEST(ReportBands, BandTallerThanAPageGetsItsOwnPage)
{
    std::vector<Band> bands = Sized({BandKind::Heading, BandKind::TableHeader, BandKind::Row});
    bands[0].height = 100.0;
    const auto pages = Paginate(bands, 40.0);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0], (std::vector<int>{0}));
    EXPECT_EQ(pages[1], (std::vector<int>{1, 2}));
}

}  // namespace
