#pragma once

#include <cstdint>
#include <string>

// One column of an exported view, as view_coloane describes it.
class CExportColumnInfo {
public:
    virtual ~CExportColumnInfo() = default;

    std::int16_t colid = 0;
    int xtype = 0;       // SQL Server type code: 56 int, 167 varchar, 61 datetime, 62 float, 35 text
    int identity = 0;    // 1 for the view's key column
    std::string name;
    std::int16_t id_col1 = 0;
    std::string col1;    // referenced column of an int column, "" when none
    std::string t1;      // referenced table of an int column, "" when none
};
