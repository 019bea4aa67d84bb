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
    // Per cell: numbers, dates and row numbers, which are written on one line, never wrapped.
    std::vector<bool> fixed;
    // Set by the painter before pagination: each cell's lines (texts wrapped to the column's
    // width), the lines of `text`, and the band's height.
    std::vector<std::vector<std::string>> lines;
    std::vector<std::string> textLines;
    double height = 0.0;

    Band() = default;
    Band(BandKind k, int t, std::string caption = {}) : kind(k), table(t), text(std::move(caption)) {}
};

// A value as its column's format writes it: numbers with a decimal comma and a point between
// thousands ("1.234,50"), whole numbers ("int") as written, dates as dd.mm.yyyy.
[[nodiscard]] std::string FormatCell(const DataCell& cell, const ColumnFormat& format);

// The bands of every table in definition order; `data` holds one table per definition table,
// whose fields CheckTableFields has accepted.
[[nodiscard]] std::vector<Band> BuildBands(const ReportDefinition& definition, const std::vector<DataTable>& data);

// Splits every row band taller than the room its table has on a page (`roomByTable`: the body
// height less what may stand above a row on a page of its own) into parts of whole lines that
// fit, so that no line of a row is lost at a page's end. Each part is `padding` plus
// `lineHeight` per line high.
[[nodiscard]] std::vector<Band> SplitTallRows(const std::vector<Band>& bands, const std::vector<double>& roomByTable,
    double lineHeight, double padding);

// Splits the bands into pages of at most `bodyHeight`. A table that goes on to a new page
// repeats its header band there; a caption, header or group header is never left as the last
// band of a page. Each page lists band indexes (a repeated header appears on several pages).
// A band taller than a page gets a page of its own.
[[nodiscard]] std::vector<std::vector<int>> Paginate(const std::vector<Band>& bands, double bodyHeight);

}  // namespace prinvex
