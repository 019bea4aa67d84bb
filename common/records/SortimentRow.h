#pragma once

#include "common/records/NomenclatorRow.h"

#include <vector>

// An assortment line: id is the assortment (id_tip_sortiment), name its name (tip_sortiment).
struct SortimentRow : NomenclatorRow {
    // Database id of the species line the assortment belongs to.
    int idSpecieLine = -1;
    double cantitate = 0.0;
    double procent = 0.0;
};

using SortimentArray = std::vector<SortimentRow>;
