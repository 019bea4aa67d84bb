#include "qel/admin/exchange/OldActTable.h"

#include "common/text/DecimalText.h"
#include "qel/admin/exchange/DbfHeader.h"

#include <shapefil.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace {

struct DbfCloser {
    void operator()(DBFInfo* handle) const { DBFClose(handle); }
};
using DbfHandle = std::unique_ptr<DBFInfo, DbfCloser>;

// The file's header and size, read before the table is opened.
std::optional<DbfHeader> ReadHeader(const std::string& path, std::uint64_t& fileSize)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return std::nullopt;
    fileSize = static_cast<std::uint64_t>(in.tellg());
    in.seekg(0);
    std::string bytes(kDbfHeaderSize, '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        return std::nullopt;
    return ParseDbfHeader(bytes);
}

bool FieldIs(DBFHandle table, int field, std::string_view types)
{
    return field < DBFGetFieldCount(table)
        && types.find(DBFGetNativeFieldType(table, field)) != std::string_view::npos;
}

// The fields the import reads, with the types it reads them as.
bool HasActFields(DBFHandle table)
{
    return FieldIs(table, kOldActDateField, "D") && FieldIs(table, kOldInventoryDateField, "D")
        && FieldIs(table, kOldYearField, "NF");
}

// The field's text as stored; nothing when the record cannot be read.
std::optional<std::string> ReadText(DBFHandle table, int record, int field)
{
    const char* text = DBFReadStringAttribute(table, record, field);
    if (text == nullptr)
        return std::nullopt;
    return std::string(text);
}

// A DBF date field holds "YYYYMMDD"; an empty or malformed one gives the null date.
DateTime DateOf(const std::string& digits)
{
    if (digits.size() != 8 || digits.find_first_not_of("0123456789") != std::string::npos)
        return DateTime::Null();
    const DateTime date(std::stoi(digits.substr(0, 4)), std::stoi(digits.substr(4, 2)),
                        std::stoi(digits.substr(6, 2)));
    return date.IsValid() ? date : DateTime::Null();
}

// An empty number field reads as 0.
int YearOf(const std::string& text)
{
    const double value = LeadingDecimal(text);
    return std::isfinite(value) ? static_cast<int>(std::trunc(value)) : 0;
}

}  // namespace

OldActTable ReadOldActTable(const std::string& path)
{
    OldActTable result;
    std::uint64_t fileSize = 0;
    const std::optional<DbfHeader> header = ReadHeader(path, fileSize);
    if (!header)
        return result;
    // The count is checked before any record is read: a cut or lying header would otherwise
    // make every missing record an empty act.
    result.recordsInFile = RecordsInFile(*header, fileSize);
    if (header->records > result.recordsInFile) {
        result.status = OldActTable::Status::Damaged;
        result.declaredRecords = header->records;
        return result;
    }
    // Read-only: the old table is shared with the program that still writes it.
    const DbfHandle table(DBFOpen(path.c_str(), "rb"));
    if (!table)
        return result;
    if (!HasActFields(table.get())) {
        result.status = OldActTable::Status::NotActTable;
        return result;
    }
    const int count = DBFGetRecordCount(table.get());
    for (int i = 0; i < count; ++i) {
        // Each field is read as its stored text; a record that cannot be read gives none.
        const std::optional<std::string> actDate = ReadText(table.get(), i, kOldActDateField);
        const std::optional<std::string> inventoryDate = ReadText(table.get(), i, kOldInventoryDateField);
        const std::optional<std::string> year = ReadText(table.get(), i, kOldYearField);
        if (!actDate || !inventoryDate || !year) {
            result.status = OldActTable::Status::ReadError;
            result.failedRecord = static_cast<std::uint32_t>(i) + 1;
            result.rows.clear();
            return result;
        }
        if (DBFIsRecordDeleted(table.get(), i))
            continue;
        result.rows.push_back({DateOf(*actDate), DateOf(*inventoryDate), YearOf(*year)});
    }
    result.status = OldActTable::Status::Read;
    return result;
}
