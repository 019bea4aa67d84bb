/*
 * Turns a report definition and its fetched tables into a flat run of bands, then cuts rows that
 * are too tall and splits the bands into pages. BuildBands walks each table in order: caption,
 * header, then either an empty-table band or its rows, with optional group headers, subtotals and
 * a grand total, each cell formatted through FormatCell. The painter fills in each band's lines
 * and height after BuildBands and before SplitTallRows, which depends on them. Paginate then reads
 * only kinds and heights to place band indexes on pages.
 */
#include "prinvex/ReportBands.h"

#include "prinvex/NumberText.h"

#include <algorithm>
#include <cmath>

namespace prinvex {
namespace {

// Decimals of a number column whose definition leaves the format to the database.
constexpr int kAutoDecimals = 3;

// Running sums and counts of non-null values per column. BuildBands keeps two of them: one for the
// whole table and one for the current group.
struct Totals {
    std::vector<double> sums;
    std::vector<int> counts;
    std::vector<bool> decimal;  // a summed value had decimals by its column type

    explicit Totals(size_t n) : sums(n, 0.0), counts(n, 0), decimal(n, false) {}
    // Keeps the column count and zeroes every sum, count and flag.
    void Reset() { *this = Totals(sums.size()); }
    void Add(size_t column, const DataCell& cell)
    {
        sums[column] += cell.number;
        counts[column] += 1;
        // Once any summed value is Decimal, the column stays decimal for this total.
        decimal[column] = decimal[column] || cell.kind == ValueKind::Decimal;
    }
};

// Count totals show how many non-null values there were. Sums follow the column's format;
// otherwise they get 3 decimals if any summed value was Decimal, else a sum of 12 shows no
// decimals and 12.5 shows two.
std::string TotalText(const ColumnDef& column, const Totals& totals, size_t c)
{
    if (column.total == TotalKind::Count)
        return GroupedNumber(totals.counts[c], 0);
    const double sum = totals.sums[c];
    switch (column.format.kind) {
    case FormatKind::Int: return WholeNumber(std::round(sum));
    case FormatKind::Number: return GroupedNumber(sum, column.format.decimals);
    default: return GroupedNumber(sum, totals.decimal[c] ? kAutoDecimals : (std::round(sum) == sum ? 0 : 2));
    }
}

bool IsFixed(const ColumnDef& column, const DataCell& cell)
{
    switch (column.format.kind) {
    case FormatKind::Int:
    case FormatKind::Number:
    case FormatKind::Date:
    case FormatKind::DateTime: return true;
    case FormatKind::Text: return false;
    case FormatKind::Auto: break;
    }
    // An Auto column is fixed on one line when it is a row-number column (no field) or holds a
    // non-null value that is not text; a NULL Auto cell may wrap.
    return column.field.empty() || (!cell.isNull && cell.kind != ValueKind::Text);
}

// Bands that Paginate keeps together with the band that follows them, so they never end a page.
bool NeedsFollower(BandKind kind)
{
    return kind == BandKind::TableCaption || kind == BandKind::TableHeader || kind == BandKind::GroupHeader
        || kind == BandKind::Heading;
}

}  // namespace

std::string FormatCell(const DataCell& cell, const ColumnFormat& format)
{
    // NULL gives an empty string, whatever the format.
    if (cell.isNull)
        return {};
    switch (format.kind) {
    case FormatKind::Text: return cell.text;
    case FormatKind::Int: return WholeNumber(std::round(cell.number));
    case FormatKind::Number: return GroupedNumber(cell.number, format.decimals);
    // The date formats fall back to the database's text when the date is not valid.
    case FormatKind::Date: return cell.date.IsValid() ? cell.date.Format("%d.%m.%Y") : cell.text;
    case FormatKind::DateTime: return cell.date.IsValid() ? cell.date.Format("%d.%m.%Y %H:%M") : cell.text;
    case FormatKind::Auto: break;
    }
    // A valid date shows its time only when it has one: a value equal to its own date part is
    // written as dd.mm.yyyy.
    if (cell.date.IsValid())
        return cell.date.Format(cell.date.DatePart() == cell.date ? "%d.%m.%Y" : "%d.%m.%Y %H:%M");
    if (cell.kind == ValueKind::Whole)
        return cell.text;  // the database's digits, exact beyond a double's precision
    // Decimal values with no declared format always get kAutoDecimals places.
    if (cell.kind == ValueKind::Decimal)
        return GroupedNumber(cell.number, kAutoDecimals);
    return cell.text;
}

std::vector<Band> BuildBands(const ReportDefinition& definition, const std::vector<DataTable>& data)
{
    std::vector<Band> bands;
    for (size_t t = 0; t < definition.tables.size(); ++t) {
        const TableDef& table = definition.tables[t];
        // A definition table with no matching data table (data shorter than tables) is built as if
        // its query returned no rows.
        static const DataTable none;
        const DataTable& rows = t < data.size() ? data[t] : none;
        const int ti = static_cast<int>(t);
        // A gap stands before every table but the first.
        if (t > 0)
            bands.emplace_back(BandKind::Gap, ti);
        if (!table.caption.empty())
            bands.emplace_back(BandKind::TableCaption, ti, table.caption);

        Band header(BandKind::TableHeader, ti);
        std::vector<int> fields;
        bool anyTotal = false;
        for (const ColumnDef& c : table.columns) {
            header.cells.push_back(c.caption);
            // Header captions are not fixed, so they may wrap.
            header.fixed.push_back(false);
            // -1 marks a column with no field, or a field not found in the data.
            fields.push_back(c.field.empty() ? -1 : rows.ColumnIndex(c.field));
            anyTotal = anyTotal || c.total != TotalKind::None;
        }
        bands.push_back(header);

        // An empty table still shows its header, followed by its emptyText, and gets no totals.
        if (rows.rows.empty()) {
            bands.emplace_back(BandKind::Empty, ti, table.emptyText);
            continue;
        }
        const int groupColumn = table.groupField.empty() ? -1 : rows.ColumnIndex(table.groupField);
        Totals grand(table.columns.size()), group(table.columns.size());
        // A totals band leaves the cell empty under every column without a total, and all its
        // cells are fixed.
        auto totalBand = [&](BandKind kind, const Totals& totals, const std::string& caption) {
            Band b(kind, ti, caption);
            for (size_t c = 0; c < table.columns.size(); ++c) {
                b.cells.push_back(
                    table.columns[c].total == TotalKind::None ? std::string() : TotalText(table.columns[c], totals, c));
                b.fixed.push_back(true);
            }
            return b;
        };

        // A group ends whenever the next row's value differs, so rows that are not ordered by the
        // group field make the same group appear several times.
        std::string currentGroup;
        bool inGroup = false;
        int shade = 0;
        for (size_t r = 0; r < rows.rows.size(); ++r) {
            const std::vector<DataCell>& row = rows.rows[r];
            if (groupColumn >= 0) {
                // Group values are compared as formatted text, using a default-constructed format.
                const std::string value = FormatCell(row[static_cast<size_t>(groupColumn)], {});
                if (!inGroup || value != currentGroup) {
                    // The group that ends gets its subtotal before the new group's header.
                    if (inGroup && anyTotal)
                        bands.push_back(totalBand(BandKind::Subtotal, group, table.totalCaption + " " + currentGroup));
                    group.Reset();
                    currentGroup = value;
                    inGroup = true;
                    // Shading restarts in each group, so each group's first row is unshaded.
                    shade = 0;
                    bands.emplace_back(BandKind::GroupHeader, ti,
                        table.groupCaption.empty() ? value : table.groupCaption + " " + value);
                }
            }
            Band b(BandKind::Row, ti);
            // Rows 0, 1, 2 and 3 of a group are shaded false, true, false, true.
            b.shaded = (shade++ % 2) == 1;
            for (size_t c = 0; c < table.columns.size(); ++c) {
                const ColumnDef& column = table.columns[c];
                static const DataCell empty;
                const int f = fields[c];
                // A column without a field checks an empty cell in IsFixed and shows the 1-based
                // row number counted across the whole table, not within each group.
                const DataCell& cell = f >= 0 ? row[static_cast<size_t>(f)] : empty;
                b.fixed.push_back(IsFixed(column, cell));
                if (column.field.empty()) {
                    b.cells.push_back(std::to_string(r + 1));
                    continue;
                }
                b.cells.push_back(FormatCell(cell, column.format));
                // NULL cells add nothing to sums or counts.
                if (!cell.isNull) {
                    grand.Add(c, cell);
                    group.Add(c, cell);
                }
            }
            bands.push_back(std::move(b));
        }
        // Only when some column has a total: the last group's subtotal first, then the grand
        // total.
        if (anyTotal) {
            if (inGroup)
                bands.push_back(totalBand(BandKind::Subtotal, group, table.totalCaption + " " + currentGroup));
            bands.push_back(totalBand(BandKind::Total, grand, table.totalCaption));
        }
    }
    return bands;
}

std::vector<Band> SplitTallRows(const std::vector<Band>& bands, const std::vector<double>& roomByTable,
    double lineHeight, double padding)
{
    std::vector<Band> out;
    out.reserve(bands.size());
    for (const Band& band : bands) {
        // A band with no table index, or an index beyond roomByTable, gets no room and is never
        // split.
        const double room = band.table >= 0 && static_cast<size_t>(band.table) < roomByTable.size()
            ? roomByTable[static_cast<size_t>(band.table)]
            : 0.0;
        // Only row bands taller than their room are split, and only when lineHeight is positive.
        if (band.kind != BandKind::Row || room <= 0.0 || band.height <= room || lineHeight <= 0.0) {
            out.push_back(band);
            continue;
        }
        size_t tallest = 0;
        for (const auto& cellLines : band.lines)
            tallest = std::max(tallest, cellLines.size());
        // Lines per part: room 100, padding 4 and lineHeight 12 give floor(96 / 12) = 8; at least
        // one line, even when the room is smaller than a line.
        const auto perPart = static_cast<size_t>(std::max(1.0, std::floor((room - padding) / lineHeight)));
        for (size_t first = 0; first < tallest; first += perPart) {
            Band part = band;
            size_t partLines = 1;
            for (auto& cellLines : part.lines) {
                // Cells shorter than the tallest one give empty slices in the later parts.
                const size_t begin = std::min(first, cellLines.size());
                const size_t end = std::min(first + perPart, cellLines.size());
                cellLines = std::vector<std::string>(cellLines.begin() + static_cast<std::ptrdiff_t>(begin),
                    cellLines.begin() + static_cast<std::ptrdiff_t>(end));
                // partLines starts at 1, so a part whose cells are all empty is still one line
                // high.
                partLines = std::max(partLines, cellLines.size());
            }
            part.height = padding + lineHeight * static_cast<double>(partLines);
            out.push_back(std::move(part));
        }
    }
    return out;
}

std::vector<std::vector<int>> Paginate(const std::vector<Band>& bands, double bodyHeight)
{
    // Starts with one empty page, so an empty band list gives one empty page.
    std::vector<std::vector<int>> pages(1);
    double used = 0.0;
    int currentHeader = -1;  // header band of the table being placed
    for (size_t i = 0; i < bands.size(); ++i) {
        const Band& band = bands[i];
        // A gap or caption starts a new table, so no header is repeated until that table's own
        // header has been seen.
        if (band.kind == BandKind::TableHeader)
            currentHeader = static_cast<int>(i);
        else if (band.kind == BandKind::Gap || band.kind == BandKind::TableCaption)
            currentHeader = -1;

        // A band that must not close a page reserves room for the band that follows it.
        double needed = band.height;
        // Chained followers all count: for a caption, the header and the first row after it are
        // reserved too.
        for (size_t j = i; NeedsFollower(bands[j].kind) && j + 1 < bands.size(); ++j)
            needed += bands[j + 1].height;
        // A gap reserves nothing, so it breaks a page only when the page is already over the body
        // height.
        if (band.kind == BandKind::Gap)
            needed = 0.0;

        // The used > 0 test puts a band taller than the body on a page of its own instead of
        // starting another empty page.
        if (used > 0.0 && used + needed > bodyHeight) {
            pages.emplace_back();
            used = 0.0;
            if (band.kind == BandKind::Gap)
                continue;  // a gap at the top of a page is only wasted room
            // Every band after the header in the same table starts the new page with that header:
            // with a body of 500, a header of 20 and 490 used, a 20-high row opens a page holding
            // the header and then the row.
            const bool repeatHeader = currentHeader >= 0 && band.kind != BandKind::TableHeader;
            if (repeatHeader) {
                pages.back().push_back(currentHeader);
                used += bands[static_cast<size_t>(currentHeader)].height;
            }
        }
        pages.back().push_back(static_cast<int>(i));
        used += band.height;
    }
    return pages;
}

}  // namespace prinvex
