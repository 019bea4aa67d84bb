#pragma once

#include "prinvex/ReportData.h"
#include "prinvex/ReportDefinition.h"

#include <string>
#include <vector>

namespace prinvex {

// The report's body as a run of horizontal bands, laid out before anything is painted so that
// the pages (and their count, which every footer shows) are known first.
enum class BandKind { Heading, TableCaption, TableHeader, GroupHeader, Row, Subtotal, Total, Empty, Gap };

struct Band {
    BandKind kind = BandKind::Row;
    int table = -1;                  // index into ReportDefinition::tables
    std::vector<std::string> cells;  // one per column (header, rows, totals)
    std::string text;                // captions, group values, the empty-table note
    bool shaded = false;             // every second data row of a table
    double height = 0.0;             // set by the painter before pagination
};

// A value as its column's format writes it.
[[nodiscard]] std::string FormatCell(const DataCell& cell, const ColumnFormat& format);

// The bands of every table in definition order; `data` holds one table per definition table.
// A field that the data set does not return prints as an empty cell.
[[nodiscard]] std::vector<Band> BuildBands(const ReportDefinition& definition, const std::vector<DataTable>& data);

// Splits the bands into pages of at most `bodyHeight`. A table that goes on to a new page
// repeats its header band there; a caption, header or group header is never left as the last
// band of a page. Each page lists band indexes (a repeated header appears on several pages).
// A band taller than a page gets a page of its own.
[[nodiscard]] std::vector<std::vector<int>> Paginate(const std::vector<Band>& bands, double bodyHeight);

}  // namespace prinvex
