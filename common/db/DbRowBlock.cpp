/*
 * Reads a result set in blocks of rows with column-wise ODBC binding. Bind gives each column a
 * buffer and an indicator array for as many rows as fit the memory bound, and points the statement
 * at them. Fetch fills them with one SQLFetch and counts the leading rows that can be read, and
 * Read decodes one cell of them. Bind keeps the column vector by pointer, so that vector must
 * outlive the block.
 */
#include "common/db/DbRowBlock.h"

#include "common/db/WideText.h"
#include "common/text/DecimalText.h"

#include <algorithm>
#include <cstring>

namespace {

using Kind = CDbRecordset::CellKind;

// A block takes at most this much memory; wide text columns bound at their declared length
// would otherwise make a block of 500 rows tens of megabytes.
constexpr std::size_t kBlockBytes = 4u << 20;
constexpr std::size_t kCurrencyChars = 64;
// Texts are bound at most this wide (in UTF-16 units); a longer value is read whole on its own.
constexpr std::size_t kMaxBoundChars = 1024;

}  // namespace

bool DbRowBlock::CanBind(const std::vector<Column>& columns)
{
    return std::all_of(columns.begin(), columns.end(), [](const Column& c) {
        // A text column of size 0 is refused because Bind would give it room only for the
        // terminator.
        return !c.isLong && c.kind != Kind::Other && c.kind != Kind::Bytes && (c.kind != Kind::Text || c.size > 0);
    });
}

bool DbRowBlock::Bind(SQLHSTMT stmt, const std::vector<Column>& columns, std::size_t rows)
{
    columns_ = &columns;
    buffers_.clear();
    buffers_.resize(columns.size());
    std::size_t rowBytes = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        Buffer& b = buffers_[i];
        switch (columns[i].kind) {
        case Kind::Integer: b.cType = SQL_C_SBIGINT; b.width = sizeof(SQLBIGINT); break;
        case Kind::Real: b.cType = SQL_C_DOUBLE; b.width = sizeof(double); break;
        case Kind::Currency: b.cType = SQL_C_CHAR; b.width = kCurrencyChars; break;
        case Kind::Date: b.cType = SQL_C_TYPE_TIMESTAMP; b.width = sizeof(SQL_TIMESTAMP_STRUCT); break;
        case Kind::Guid: b.cType = SQL_C_GUID; b.width = sizeof(SQLGUID); break;
        default:
            b.cType = SQL_C_WCHAR;
            // The width is twice the declared length, capped, plus a terminator: size 100 gives
            // (200 + 1) × 2 = 402 bytes, and size 5000 gives (1024 + 1) × 2 = 2050.
            b.width = (std::min<std::size_t>(2 * columns[i].size, kMaxBoundChars) + 1) * sizeof(char16_t);
            break;
        }
        rowBytes += b.width + sizeof(SQLLEN);
    }
    // At least one row and at most the rows asked for: 10000 bytes a row gives 4194304 / 10000 =
    // 419 rows.
    rows_ = std::clamp<std::size_t>(kBlockBytes / std::max<std::size_t>(rowBytes, 1), 1, rows);
    // Left uninitialised: the driver writes what it fetches, and pages of long text buffers that
    // no value reaches are never touched.
    for (Buffer& b : buffers_) {
        b.data.reset(new unsigned char[b.width * rows_]);
        b.indicators.reset(new SQLLEN[rows_]);
    }
    status_.reset(new SQLUSMALLINT[rows_]);

    // The driver writes through the addresses of status_ and fetched_ on each fetch, so this
    // object must not move while the statement is bound to it.
    bool bound = SQL_SUCCEEDED(SQLSetStmtAttr(stmt, SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN), 0)) &&
                 SQL_SUCCEEDED(SQLSetStmtAttr(stmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(rows_), 0)) &&
                 SQL_SUCCEEDED(SQLSetStmtAttr(stmt, SQL_ATTR_ROW_STATUS_PTR, status_.get(), 0)) &&
                 SQL_SUCCEEDED(SQLSetStmtAttr(stmt, SQL_ATTR_ROWS_FETCHED_PTR, &fetched_, 0));
    SQLULEN granted = 0;
    // A driver may substitute a smaller array size with only a warning, which SQL_SUCCEEDED lets
    // through, while Fetch and Read rely on rows_ being the real size.
    bound = bound && SQL_SUCCEEDED(SQLGetStmtAttr(stmt, SQL_ATTR_ROW_ARRAY_SIZE, &granted, 0, nullptr)) && granted == rows_;
    for (std::size_t i = 0; bound && i < columns.size(); ++i) {
        Buffer& b = buffers_[i];
        bound = SQL_SUCCEEDED(SQLBindCol(stmt, static_cast<SQLUSMALLINT>(columns[i].ordinal), b.cType, b.data.get(),
                                         static_cast<SQLLEN>(b.width), b.indicators.get()));
    }
    // Undoing the binding and the block attributes keeps later fetches on the statement from
    // writing into this object's arrays.
    if (!bound) {
        SQLFreeStmt(stmt, SQL_UNBIND);
        SQLSetStmtAttr(stmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(1), 0);
        SQLSetStmtAttr(stmt, SQL_ATTR_ROW_STATUS_PTR, nullptr, 0);
        SQLSetStmtAttr(stmt, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
    }
    return bound;
}

long DbRowBlock::Fetch(SQLHSTMT stmt, bool& rowError)
{
    rowError = false;
    fetched_ = 0;
    const SQLRETURN rc = SQLFetch(stmt);
    if (rc == SQL_NO_DATA)
        return 0;
    if (!SQL_SUCCEEDED(rc))
        return -1;
    const std::size_t fetched = std::min<std::size_t>(fetched_, rows_);
    for (std::size_t r = 0; r < fetched; ++r) {
        // Only the rows before the first failed or missing one count: with row 3 in error the
        // result is 3 and rowError is true, and with row 3 missing it is 3 and false.
        if (status_[r] == SQL_ROW_ERROR || status_[r] == SQL_ROW_NOROW) {
            rowError = status_[r] == SQL_ROW_ERROR;
            return static_cast<long>(r);
        }
    }
    return static_cast<long>(fetched);
}

DbRowBlock::CellRead DbRowBlock::Read(std::size_t row, std::size_t column, Cell& cell) const
{
    const Buffer& b = buffers_[column];
    const SQLLEN indicator = b.indicators[row];
    // Row r starts r × width bytes into the column's buffer, so row 3 of a 402-byte text column
    // starts at byte 1206.
    const unsigned char* value = b.data.get() + row * b.width;
    // On null only isNull is set, and the cell's other fields keep their earlier values.
    cell.isNull = indicator == SQL_NULL_DATA;
    if (cell.isNull)
        return CellRead::Done;
    switch ((*columns_)[column].kind) {
    case Kind::Integer: {
        SQLBIGINT v = 0;
        std::memcpy(&v, value, sizeof v);
        cell.i = v;
        break;
    }
    case Kind::Real: std::memcpy(&cell.d, value, sizeof cell.d); break;
    case Kind::Currency: {
        const char* digits = reinterpret_cast<const char*>(value);
        cell.text.assign(digits, strnlen(digits, b.width));
        cell.d = LeadingDecimal(cell.text);
        break;
    }
    case Kind::Date: {
        SQL_TIMESTAMP_STRUCT t{};
        std::memcpy(&t, value, sizeof t);
        cell.date = DateTime(t.year, t.month, t.day, t.hour, t.minute, t.second);
        break;
    }
    case Kind::Guid: std::memcpy(cell.guid.bytes.data(), value, sizeof(SQLGUID)); break;
    default: {
        // The indicator is the byte length without the terminator; an unknown length, or one that
        // leaves no room for the terminator, means the driver cut the value. With a 402-byte
        // buffer, 400 is read and 402 is Truncated.
        if (indicator == SQL_NO_TOTAL || static_cast<std::size_t>(indicator) >= b.width)
            return CellRead::Truncated;
        // Each row's text starts at an even offset of the buffer, so it is read in place.
        tarvo::db::AssignUtf8(cell.text, reinterpret_cast<const char16_t*>(value),
                              static_cast<std::size_t>(indicator) / sizeof(char16_t));
        break;
    }
    }
    return CellRead::Done;
}
