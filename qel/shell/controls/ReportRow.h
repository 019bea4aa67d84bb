#pragma once

#include "qel/shell/controls/ColorRef.h"

#include <cstdint>
#include <string>
#include <vector>

// One row of the report list: its cells, its colours and the owner's data word (as a rule
// the record id; -1 marks a row that stands for no record).
struct ReportRow {
    std::vector<std::string> cells;
    ColorRef textColor = kBlackColor;
    ColorRef backColor = kWhiteColor;
    int data = 0;
    int image = 0;
    // Where the row stands in the order the rows were added; it travels with the row through
    // a sort, so that the row can still be matched to the owner's record at that position.
    std::uint64_t addedOrder = 0;
};

// Column types of the report list; any other value sorts as text.
enum ReportColumnType : unsigned {
    kColumnText = 1,
    kColumnInteger = 2,
    kColumnDate = 3,
    kColumnNumber = 4,
    // Numbers written with a decimal comma and points between thousands ("1.234,500").
    kColumnCommaNumber = 5,
};

// Column alignments, in the list-view column format's values.
enum ReportColumnAlign : unsigned {
    kAlignLeft = 0,
    kAlignRight = 1,
    kAlignCenter = 2,
};

struct ReportColumn {
    std::string title;
    unsigned type = kColumnText;
    unsigned alignment = kAlignLeft;
    unsigned width = 100;
};
