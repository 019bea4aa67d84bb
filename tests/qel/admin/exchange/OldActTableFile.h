#pragma once

#include "qel/admin/exchange/OldActTable.h"

#include <shapefil.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvo::test {

struct DbfRecord {
    const char* actDate;        // "YYYYMMDD" or ""
    const char* inventoryDate;  // "YYYYMMDD" or ""
    double year;
    bool deleted;
};

// An old act table: 34 fields, the act date at 33, the inventory date at 13, the year at 14.
inline void WriteOldActTable(const std::string& path, const std::vector<DbfRecord>& records)
{
    DBFHandle table = DBFCreate(path.c_str());
    ASSERT_NE(table, nullptr);
    for (int field = 0; field < 34; ++field) {
        const std::string name = "F" + std::to_string(field);
        if (field == kOldActDateField || field == kOldInventoryDateField)
            DBFAddNativeFieldType(table, name.c_str(), 'D', 8, 0);
        else if (field == kOldYearField)
            DBFAddField(table, name.c_str(), FTDouble, 8, 2);
        else
            DBFAddField(table, name.c_str(), FTString, 4, 0);
    }
    for (int i = 0; i < static_cast<int>(records.size()); ++i) {
        const DbfRecord& r = records[static_cast<size_t>(i)];
        for (int field = 0; field < 34; ++field) {
            if (field == kOldActDateField || field == kOldInventoryDateField) {
                std::string date = field == kOldActDateField ? r.actDate : r.inventoryDate;
                // shapelib's typed writers treat a date field as a number; dates go in as text.
                if (date.empty())
                    DBFWriteNULLAttribute(table, i, field);
                else
                    DBFWriteAttributeDirectly(table, i, field, date.data());
            } else if (field == kOldYearField)
                DBFWriteDoubleAttribute(table, i, field, r.year);
            else
                DBFWriteStringAttribute(table, i, field, "x");
        }
        if (r.deleted)
            DBFMarkRecordDeleted(table, i, 1);
    }
    DBFClose(table);
}

}  // namespace tarvo::test
