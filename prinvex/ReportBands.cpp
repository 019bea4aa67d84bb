#include "prinvex/ReportBands.h"

#include <cmath>
#include <cstdio>

namespace prinvex {
namespace {

std::string Fixed(double value, int decimals)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    return buf;
}

std::string TotalText(const ColumnDef& column, double sum, int count)
{
    if (column.total == TotalKind::Count)
        return std::to_string(count);
    switch (column.format.kind) {
    case FormatKind::Int: return Fixed(std::round(sum), 0);
    case FormatKind::Number: return Fixed(sum, column.format.decimals);
    default: return Fixed(sum, std::round(sum) == sum ? 0 : 2);
    }
}

struct Totals {
    std::vector<double> sums;
    std::vector<int> counts;

    explicit Totals(size_t n) : sums(n, 0.0), counts(n, 0) {}
    void Reset() { *this = Totals(sums.size()); }
};

bool NeedsFollower(BandKind kind)
{
    return kind == BandKind::TableCaption || kind == BandKind::TableHeader || kind == BandKind::GroupHeader
        || kind == BandKind::Heading;
}

}  // namespace

std::string FormatCell(const DataCell& cell, const ColumnFormat& format)
{
    if (cell.isNull)
        return {};
    switch (format.kind) {
    case FormatKind::Text: return cell.text;
    case FormatKind::Int: return Fixed(std::round(cell.number), 0);
    case FormatKind::Number: return Fixed(cell.number, format.decimals);
    case FormatKind::Date: return cell.date.IsValid() ? cell.date.Format("%d.%m.%Y") : cell.text;
    case FormatKind::DateTime: return cell.date.IsValid() ? cell.date.Format("%d.%m.%Y %H:%M") : cell.text;
    case FormatKind::Auto: break;
    }
    if (cell.date.IsValid())
        return cell.date.Format(cell.date.DatePart() == cell.date ? "%d.%m.%Y" : "%d.%m.%Y %H:%M");
    return cell.text;
}

std::vector<Band> BuildBands(const ReportDefinition& definition, const std::vector<DataTable>& data)
{
    std::vector<Band> bands;
    for (size_t t = 0; t < definition.tables.size(); ++t) {
        const TableDef& table = definition.tables[t];
        static const DataTable none;
        const DataTable& rows = t < data.size() ? data[t] : none;
        const int ti = static_cast<int>(t);
        if (t > 0)
            bands.push_back({BandKind::Gap, ti, {}, {}, false, 0.0});
        if (!table.caption.empty())
            bands.push_back({BandKind::TableCaption, ti, {}, table.caption, false, 0.0});

        Band header{BandKind::TableHeader, ti, {}, {}, false, 0.0};
        std::vector<int> fields;
        bool anyTotal = false;
        for (const ColumnDef& c : table.columns) {
            header.cells.push_back(c.caption);
            fields.push_back(c.field.empty() ? -1 : rows.ColumnIndex(c.field));
            anyTotal = anyTotal || c.total != TotalKind::None;
        }
        bands.push_back(header);

        if (rows.rows.empty()) {
            bands.push_back({BandKind::Empty, ti, {}, table.emptyText, false, 0.0});
            continue;
        }
        const int groupColumn = table.groupField.empty() ? -1 : rows.ColumnIndex(table.groupField);
        Totals grand(table.columns.size()), group(table.columns.size());
        auto totalBand = [&](BandKind kind, const Totals& totals, const std::string& caption) {
            Band b{kind, ti, {}, caption, false, 0.0};
            for (size_t c = 0; c < table.columns.size(); ++c)
                b.cells.push_back(table.columns[c].total == TotalKind::None
                        ? std::string()
                        : TotalText(table.columns[c], totals.sums[c], totals.counts[c]));
            return b;
        };

        std::string currentGroup;
        bool inGroup = false;
        int shade = 0;
        for (size_t r = 0; r < rows.rows.size(); ++r) {
            const std::vector<DataCell>& row = rows.rows[r];
            if (groupColumn >= 0) {
                const std::string value = FormatCell(row[static_cast<size_t>(groupColumn)], {});
                if (!inGroup || value != currentGroup) {
                    if (inGroup && anyTotal)
                        bands.push_back(totalBand(BandKind::Subtotal, group, table.totalCaption + " " + currentGroup));
                    group.Reset();
                    currentGroup = value;
                    inGroup = true;
                    shade = 0;
                    const std::string caption = table.groupCaption.empty() ? value : table.groupCaption + " " + value;
                    bands.push_back({BandKind::GroupHeader, ti, {}, caption, false, 0.0});
                }
            }
            Band b{BandKind::Row, ti, {}, {}, (shade++ % 2) == 1, 0.0};
            for (size_t c = 0; c < table.columns.size(); ++c) {
                const int f = fields[c];
                if (table.columns[c].field.empty()) {
                    b.cells.push_back(std::to_string(r + 1));
                    continue;
                }
                static const DataCell empty;
                const DataCell& cell = f >= 0 ? row[static_cast<size_t>(f)] : empty;
                b.cells.push_back(FormatCell(cell, table.columns[c].format));
                if (!cell.isNull) {
                    for (Totals* totals : {&grand, &group}) {
                        totals->sums[c] += cell.number;
                        totals->counts[c] += 1;
                    }
                }
            }
            bands.push_back(std::move(b));
        }
        if (anyTotal) {
            if (inGroup)
                bands.push_back(totalBand(BandKind::Subtotal, group, table.totalCaption + " " + currentGroup));
            bands.push_back(totalBand(BandKind::Total, grand, table.totalCaption));
        }
    }
    return bands;
}

std::vector<std::vector<int>> Paginate(const std::vector<Band>& bands, double bodyHeight)
{
    std::vector<std::vector<int>> pages(1);
    double used = 0.0;
    int currentHeader = -1;  // header band of the table being placed
    for (size_t i = 0; i < bands.size(); ++i) {
        const Band& band = bands[i];
        if (band.kind == BandKind::TableHeader)
            currentHeader = static_cast<int>(i);
        else if (band.kind == BandKind::Gap || band.kind == BandKind::TableCaption)
            currentHeader = -1;

        // A band that must not close a page reserves room for the band that follows it.
        double needed = band.height;
        for (size_t j = i; NeedsFollower(bands[j].kind) && j + 1 < bands.size(); ++j)
            needed += bands[j + 1].height;
        if (band.kind == BandKind::Gap)
            needed = 0.0;

        if (used > 0.0 && used + needed > bodyHeight) {
            pages.emplace_back();
            used = 0.0;
            if (band.kind == BandKind::Gap)
                continue;  // a gap at the top of a page is only wasted room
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
