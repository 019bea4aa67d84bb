#pragma once

#include "prinvex/ReportData.h"
#include "prinvex/ReportDefinition.h"

namespace prinvex::bench {

// A stock listing: a numbered table of species and assortments, grouped by species, with a
// summed quantity.
[[nodiscard]] ReportDefinition StockDefinition();

// `count` rows of ten species for the stock listing; 4950 rows fill 100 pages.
[[nodiscard]] DataTable StockRows(int count);

// A QGuiApplication on the offscreen platform, made on the first call.
void EnsureGuiApplication();

}  // namespace prinvex::bench
