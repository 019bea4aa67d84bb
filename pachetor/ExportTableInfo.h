#pragma once

#include "pachetor/ExportColumnInfo.h"

#include <string>
#include <vector>

// One exported view, as table exporttabele lists it, with its columns.
class CExportTableInfo {
public:
    virtual ~CExportTableInfo() = default;

    // The non-text column names joined with ",".
    [[nodiscard]] std::string GetColumnList() const;

    int id = 0;             // object id of the view (sysobjects)
    int id_t = 0;           // exporttabele id
    int id_tabela_dep = 0;  // exporttabele id of the table this one depends on; 0 top level
    int last_id = 0;        // highest key already exported
    int id_ordine = 0;      // again the exporttabele id: list position plus one
    std::string col_ref;    // column holding the parent's key
    std::string col_id;     // key column; may be empty
    std::string denumire;   // view name
    std::vector<CExportColumnInfo> columns;      // every type but long text, in view order
    std::vector<CExportColumnInfo> textColumns;  // long texts (type 35)
};
