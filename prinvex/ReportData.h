#pragma once

#include "common/base/DateTime.h"
#include "prinvex/RaportValue.h"
#include "prinvex/ReportDefinition.h"

#include <string>
#include <vector>

class CDbConnection;

namespace prinvex {

// What a data set column holds, as the database declares it.
enum class ValueKind { Text, Whole, Decimal, Date };

struct DataCell {
    bool isNull = true;
    std::string text;      // the database's own text of the value
    double number = 0.0;   // the value read as a number (0 for text that is none)
    DateTime date;         // valid only for a date column
    ValueKind kind = ValueKind::Text;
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

// Checks that every field the table prints or groups by is a column of its data set's rows;
// false with a reason that names the field otherwise.
[[nodiscard]] bool CheckTableFields(const TableDef& table, const DataTable& data, std::string& error);

// The texts the report's header shows for its parameters, one per declared parameter: the
// value as FormatValue writes it, or, for a parameter with a display query, the first value
// that query returns (run with the parameters bound like a data set).
[[nodiscard]] bool ParameterTexts(CDbConnection& connection, const ReportDefinition& definition,
    const std::vector<RaportValue>& values, std::vector<std::string>& out, std::string& error);

// The SQL text as it goes to the server: a text parameter tested with "is null" or "is not
// null" gets a type there (cast to varchar), which PostgreSQL cannot infer from that test;
// every other reference stays as written, so it compares the way its column does.
[[nodiscard]] std::string TypeNullTests(const std::string& sql, const ReportDefinition& definition);

}  // namespace prinvex
