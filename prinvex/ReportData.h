#pragma once

#include "common/base/DateTime.h"
#include "prinvex/RaportValue.h"
#include "prinvex/ReportDefinition.h"

#include <string>
#include <vector>

class CDbConnection;

namespace prinvex {

struct DataCell {
    bool isNull = true;
    std::string text;      // the database's own text of the value
    double number = 0.0;   // the value read as a number (0 for text that is none)
    DateTime date;         // valid only for a date column
};

struct DataTable {
    std::vector<std::string> columns;
    std::vector<std::vector<DataCell>> rows;

    // The column of that name (ignoring case), or -1.
    [[nodiscard]] int ColumnIndex(const std::string& name) const;
};

// Runs one data set on the connection with every parameter of the report bound by name (the
// SQL text picks the ones it refers to) and reads all its rows. `values` holds one value per
// declared parameter, already of the declared type. On failure returns false with the reason.
[[nodiscard]] bool RunDataSet(CDbConnection& connection, const ReportDefinition& definition,
    const DataSetDef& dataSet, const std::vector<RaportValue>& values, DataTable& out, std::string& error);

}  // namespace prinvex
