// Feeds arbitrary bytes to the report-definition reader, as a damaged or hand-edited file of the
// Rapoarte folder would. A definition it accepts must be whole: named parameters, at least one
// table, each on a declared data set and with columns of a positive width.
#include "prinvex/ReportDefinitionReader.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string xml(reinterpret_cast<const char*>(data), size);
    prinvex::ReportDefinition definition;
    std::string error;
    if (!prinvex::ReadReportDefinition(xml, definition, error)) {
        if (error.empty()) {
            std::fprintf(stderr, "a refused definition says nothing about why\n");
            std::abort();
        }
        return 0;
    }
    bool whole = !definition.tables.empty();
    for (const prinvex::ParamDef& param : definition.parameters)
        whole = whole && !param.name.empty();
    for (const prinvex::TableDef& table : definition.tables) {
        whole = whole && definition.FindDataSet(table.dataSet) != nullptr && !table.columns.empty();
        for (const prinvex::ColumnDef& column : table.columns)
            whole = whole && std::isfinite(column.width) && column.width > 0;
    }
    if (!whole) {
        std::fprintf(stderr, "the reader accepted an incomplete definition\n");
        std::abort();
    }
    return 0;
}
