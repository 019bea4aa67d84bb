#pragma once

#include <string>
#include <vector>

namespace prinvex {

enum class ParamType { Text, Int, Number, Date, DateTime, Bool };

struct ParamDef {
    std::string name;      // as the data sets' SQL refers to it, after the colon
    ParamType type = ParamType::Text;
    std::string caption;   // shown in the report's header; the name when empty
    std::string defaultValue;
    bool hasDefault = false;
    bool hidden = false;   // left out of the header's parameter list
    std::string displaySql;  // when set, the header shows its first value instead of the raw value
};

struct DataSetDef {
    std::string name;
    std::string sql;
};

enum class Align { Left, Center, Right };

// How a column's values are written: as the database gives them, or converted.
enum class FormatKind { Auto, Text, Int, Number, Date, DateTime };

struct ColumnFormat {
    FormatKind kind = FormatKind::Auto;
    int decimals = 2;      // Number only
};

enum class TotalKind { None, Sum, Count };

struct ColumnDef {
    std::string caption;
    std::string field;     // empty: the row's number within the table
    double width = 20.0;   // relative; the table is stretched to the page width
    Align align = Align::Left;
    ColumnFormat format;
    TotalKind total = TotalKind::None;
};

struct TableDef {
    std::string dataSet;
    std::string caption;               // printed above the table when not empty
    std::string groupField;            // rows grouped by this field's value, when set
    std::string groupCaption;          // written before the group value
    std::string totalCaption = "Total";
    std::string emptyText;             // printed in place of the rows when there are none
    std::vector<ColumnDef> columns;
};

struct ReportDefinition {
    std::string title;
    std::string subtitle;
    bool landscape = false;
    std::string pageText = "{page} / {pages}";   // footer, right; {page} and {pages} replaced
    std::string footerText;                       // footer, left; {date} replaced
    std::vector<ParamDef> parameters;
    std::vector<DataSetDef> dataSets;
    std::vector<TableDef> tables;

    [[nodiscard]] const ParamDef* FindParameter(const std::string& name) const;
    [[nodiscard]] int ParameterIndex(const std::string& name) const;
    [[nodiscard]] const DataSetDef* FindDataSet(const std::string& name) const;
};

}  // namespace prinvex
