/*
 * Joins the names in columns (the non-text ones, in view order) with commas; with no columns the
 * list is empty.
 */
#include "pachetor/ExportTableInfo.h"

std::string CExportTableInfo::GetColumnList() const
{
    std::string list;
    for (const CExportColumnInfo& column : columns) {
        if (!list.empty())
            list += ',';
        list += column.name;
    }
    return list;
}
