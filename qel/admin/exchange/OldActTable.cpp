#include "qel/admin/exchange/OldActTable.h"

#include <shapefil.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

struct DbfCloser {
    void operator()(DBFInfo* handle) const { DBFClose(handle); }
};
using DbfHandle = std::unique_ptr<DBFInfo, DbfCloser>;

// A DBF date field holds "YYYYMMDD"; an empty or malformed one gives the null date.
DateTime ReadDate(DBFHandle table, int record, int field)
{
    if (field >= DBFGetFieldCount(table) || DBFIsAttributeNULL(table, record, field))
        return DateTime::Null();
    const char* text = DBFReadStringAttribute(table, record, field);
    const std::string digits = text != nullptr ? text : "";
    if (digits.size() != 8 || digits.find_first_not_of("0123456789") != std::string::npos)
        return DateTime::Null();
    const DateTime date(std::stoi(digits.substr(0, 4)), std::stoi(digits.substr(4, 2)),
                        std::stoi(digits.substr(6, 2)));
    return date.IsValid() ? date : DateTime::Null();
}

int ReadInt(DBFHandle table, int record, int field)
{
    if (field >= DBFGetFieldCount(table) || DBFIsAttributeNULL(table, record, field))
        return 0;
    return static_cast<int>(std::trunc(DBFReadDoubleAttribute(table, record, field)));
}

}  // namespace

std::optional<std::vector<OldActRow>> ReadOldActTable(const std::string& path)
{
    // Read-only: the old table is shared with the program that still writes it.
    const DbfHandle table(DBFOpen(path.c_str(), "rb"));
    if (!table)
        return std::nullopt;
    std::vector<OldActRow> rows;
    const int count = DBFGetRecordCount(table.get());
    for (int i = 0; i < count; ++i) {
        if (DBFIsRecordDeleted(table.get(), i))
            continue;
        rows.push_back({ReadDate(table.get(), i, kOldActDateField),
                        ReadDate(table.get(), i, kOldInventoryDateField),
                        ReadInt(table.get(), i, kOldYearField)});
    }
    return rows;
}
