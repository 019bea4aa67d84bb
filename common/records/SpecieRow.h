#pragma once

#include "common/records/NomenclatorRow.h"
#include "common/records/SortimentRow.h"

#include <string>
#include <vector>

// A species line of a stock document: id is the species (id_tip_specii), name its name
// (tip_specii). The assortments are held by value, so copies never share them.
struct SpecieRow : NomenclatorRow {
    int lineRef = -1;
    // The line's own assortment on the sorting and sawing reports.
    int id_tip_sortiment = -1;
    std::string tip_sortiment;
    double cantitate = 0.0;
    SortimentArray sortimente;
};

using SpecieArray = std::vector<SpecieRow>;
