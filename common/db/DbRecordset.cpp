/*
 * Runs a query through a CDbConnection and walks its rows forward, keeping the current row as one
 * Cell per column in cells_. Open describes the columns, splits them into ordinary and long lists,
 * and builds a hashed name index. It then picks one of two paths: rows bound a block at a time
 * through DbRowBlock, or rows fetched one by one with each value read through SQLGetData by
 * ReadCell. When reading whole, every row is pulled into the pending_ queue at Open and the
 * statement is released; otherwise NextRow fetches on demand. The getters convert the current cell
 * by its column kind and give fixed values for NULL, unknown names or the end of the rows.
 */
#include "common/db/DbRecordset.h"

#include "common/base/PointDecimalScope.h"
#include "common/db/DbConnection.h"
#include "common/db/DbConnectionPool.h"
#include "common/db/DbLibrary.h"
#include "common/db/DbRowBlock.h"
#include "common/db/DriverDialect.h"
#include "common/db/OdbcHandles.h"
#include "common/db/WideText.h"
#include "common/text/DecimalText.h"

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>

using namespace tarvo::db;

namespace {

// Upper bound for SetFetchSize, and the block size used when every row is read at Open.
constexpr int kMaxFetch = 500;
// Long texts use it too, as 100000 / 2 = 50000 UTF-16 characters a step.
constexpr size_t kLongStep = 100000;   // bytes per read of a long value
constexpr int kLongTextLimit = 8192;   // longer texts are long columns
// Characters per SQLGetData step for ordinary texts and for texts too long for a block buffer; the
// buffer holds one more for the terminator.
constexpr size_t kTextStepChars = 2048;

// Folds only ASCII A–Z, so the bytes of UTF-8 letters pass unchanged and non-ASCII names match
// only with identical case.
char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Lower(std::string s)
{
    for (char& c : s)
        c = LowerAscii(c);
    return s;
}

// A hash of the name read in lower case, from its length and three of its letters: cheap for
// the lookups of every cell, and names that share it are told apart by comparing them.
std::uint32_t LoweredHash(const std::string& name)
{
    const size_t n = name.size();
    // An empty name hashes to 0; lookups still compare names, so the hash only picks the starting
    // slot.
    if (n == 0)
        return 0;
    auto at = [&](size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(LowerAscii(name[i]))); };
    // For "Id": n = 2 and the letters i (105), d (100), d (100) give ((2·31+105)·31+100)·31+100 =
    // 163687.
    return ((static_cast<std::uint32_t>(n) * 31u + at(0)) * 31u + at(n / 2)) * 31u + at(n - 1);
}

// Only the second argument is folded; the first must already be lower case, as the entries of
// lowerNames_ are.
bool EqualsLowered(const std::string& lower, const std::string& name)
{
    if (lower.size() != name.size())
        return false;
    for (size_t i = 0; i < lower.size(); ++i)
        if (lower[i] != LowerAscii(name[i]))
            return false;
    return true;
}

// Whether the driver can read a value of a block-fetched row with SQLGetData (a text longer
// than its bound buffer is read that way).
bool ReadsDataInBlocks(CDbConnection& connection)
{
    // Both flags are needed: SQL_GD_BLOCK to read from a row of a rowset, SQL_GD_BOUND to read a
    // column while others are bound. With no handle the answer is false, so text columns fall back
    // to fetching row by row.
    DbConnectionHandle* handle = connection.Handle();
    SQLUINTEGER extensions = 0;
    return handle != nullptr &&
           SQL_SUCCEEDED(SQLGetInfo(handle->get(), SQL_GETDATA_EXTENSIONS, &extensions, sizeof extensions, nullptr)) &&
           (extensions & SQL_GD_BLOCK) != 0 && (extensions & SQL_GD_BOUND) != 0;
}

// Maps an ODBC SQL type to the kind ReadCell reads it as, and sets isLong for columns that are
// read whole in steps.
CDbRecordset::CellKind KindOf(SQLSMALLINT type, SQLULEN size, SQLSMALLINT scale, bool& isLong)
{
    using K = CDbRecordset::CellKind;
    isLong = false;
    switch (type) {
    case SQL_INTEGER:
    case SQL_SMALLINT:
    case SQL_TINYINT:
    case SQL_BIGINT:
    case SQL_BIT: return K::Integer;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE: return K::Real;
    case SQL_NUMERIC:
    // Only precision 19 with scale 4, as in DECIMAL(19,4), counts as currency; other exact
    // numerics are read as doubles.
    case SQL_DECIMAL: return size == 19 && scale == 4 ? K::Currency : K::Real;
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIMESTAMP:
    case SQL_DATE:
    case SQL_TIMESTAMP: return K::Date;
    case SQL_GUID: return K::Guid;
    case SQL_BINARY:
    case SQL_VARBINARY:
    // Binary columns are long at any declared size.
    case SQL_LONGVARBINARY: isLong = true; return K::Bytes;
    case SQL_LONGVARCHAR:
    case SQL_WLONGVARCHAR:
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
        // A size of 0 or more than 8192 makes a text long: VARCHAR(200) is ordinary,
        // VARCHAR(10000) is long.
        isLong = size == 0 || size > static_cast<SQLULEN>(kLongTextLimit);
        return K::Text;
    // ReadCell still reads Other columns as wide text.
    default: return K::Other;
    }
}

// Real and currency values truncate toward zero (-2.7 gives -2). Text parses its leading base-10
// digits, so "42kg" gives 42 and "" gives 0. Dates, GUIDs and bytes give 0.
std::int64_t AsInt(const CDbRecordset::Cell& c, CDbRecordset::CellKind kind)
{
    using K = CDbRecordset::CellKind;
    switch (kind) {
    case K::Integer: return c.i;
    case K::Real:
    case K::Currency: return static_cast<std::int64_t>(c.d);
    case K::Text:
    case K::Other: return std::strtoll(c.text.c_str(), nullptr, 10);
    default: return 0;
    }
}

// Integers widen, text goes through LeadingDecimal, and dates, GUIDs and bytes give 0.
double AsDouble(const CDbRecordset::Cell& c, CDbRecordset::CellKind kind)
{
    using K = CDbRecordset::CellKind;
    switch (kind) {
    case K::Integer: return static_cast<double>(c.i);
    case K::Real:
    case K::Currency: return c.d;
    case K::Text:
    case K::Other: return LeadingDecimal(c.text);
    default: return 0.0;
    }
}

// NULL, GUID, bytes and Other cells give "". A currency cell prints only the integer part of d, so
// 12.75 gives "12".
std::string TextOf(const CDbRecordset::Cell& c, CDbRecordset::CellKind kind)
{
    using K = CDbRecordset::CellKind;
    if (c.isNull)
        return {};
    // 64 bytes hold any int64 in decimal, which needs at most 20 characters.
    char buf[64];
    switch (kind) {
    case K::Integer: return std::string(buf, std::to_chars(buf, buf + sizeof buf, c.i).ptr);
    case K::Real: return FixedDecimalText(c.d, 3);
    case K::Currency: std::snprintf(buf, sizeof buf, "%" PRId64, static_cast<std::int64_t>(c.d)); return buf;
    case K::Text: return c.text;
    case K::Date: return c.date.Format("%d-%m-%Y");
    default: return {};
    }
}

}  // namespace

CDbRecordset::CDbRecordset() = default;

// Only a nonzero usePool with a pool present takes a connection; fromPool_ records whether it must
// be given back.
CDbRecordset::CDbRecordset(int usePool)
{
    CDbConnectionPool* pool = GetConnectionPool();
    if (usePool && pool) {
        connection_ = pool->GetConnection();
        fromPool_ = connection_ != nullptr;
    }
}

CDbRecordset::~CDbRecordset()
{
    // Close(1) gives a pooled connection back only when the recordset was open, and it clears
    // fromPool_ when it does. Otherwise the release below does it, so the connection is never
    // given back twice.
    Close(1);
    if (fromPool_ && connection_)
        if (CDbConnectionPool* pool = GetConnectionPool())
            pool->ReleaseConnection(connection_);
}

int CDbRecordset::Open(const std::string& sql, CDbConnection* connection)
{
    // Close(0) keeps a pooled connection, so reopening runs on the same one. It also resets the
    // fetch size to 1, so SetFetchSize must follow any Close.
    if (open_)
        Close(0);
    // An existing connection wins over the argument, which is used only when none is held.
    if (!connection_) {
        connection_ = connection ? connection : GetDefaultConnection();
        if (!connection_) {
            if (CDbConnectionPool* pool = GetConnectionPool()) {
                connection_ = pool->GetConnection();
                fromPool_ = connection_ != nullptr;
            }
        }
    }
    if (!connection_)
        return 0;

    // The driver turns numbers into text with the thread's LC_NUMERIC.
    const PointDecimalScope pointDecimals;
    std::string text = sql;
    // On failure Open returns 0 and the recordset stays closed.
    if (!connection_->Execute(text, &statement_))
        return 0;

    const SQLHSTMT stmt = statement_->get();
    SQLSMALLINT count = 0;
    SQLNumResultCols(stmt, &count);
    // A SQL Server procedure may report row counts of its own statements before its rows.
    while (count == 0 && SQL_SUCCEEDED(SQLMoreResults(stmt)))
        SQLNumResultCols(stmt, &count);
    columns_.clear();
    ordinary_.clear();
    long_.clear();
    lowerNames_.clear();
    // ODBC numbers columns from 1.
    for (SQLUSMALLINT i = 1; i <= static_cast<SQLUSMALLINT>(count); ++i) {
        // SQLDescribeColW takes the buffer length in characters. A longer name is truncated while
        // nameLength reports its full length, hence the min below.
        std::u16string name(256, u'\0');
        SQLSMALLINT nameLength = 0, type = 0, scale = 0, nullable = 0;
        SQLULEN size = 0;
        if (!SQL_SUCCEEDED(SQLDescribeColW(stmt, i, reinterpret_cast<SQLWCHAR*>(name.data()),
                static_cast<SQLSMALLINT>(name.size()), &nameLength, &type, &size, &scale, &nullable))) {
            // Errors are collected before the statement is released, since they are read from its
            // handle.
            connection_->CollectErrors(SQL_HANDLE_STMT, stmt);
            ReleaseStatement();
            return 0;
        }
        Column c;
        c.name = ToUtf8(name.data(), std::min<size_t>(static_cast<size_t>(nameLength), name.size()));
        c.sqlType = type;
        c.kind = KindOf(type, size, scale, c.isLong);
        c.ordinal = i;
        c.size = static_cast<std::size_t>(size);
        (c.isLong ? long_ : ordinary_).push_back(static_cast<int>(columns_.size()));
        lowerNames_.push_back(Lower(c.name));
        columns_.push_back(std::move(c));
    }
    // Needs lowerNames_ complete, one entry per column.
    IndexNames();

    // With the default of -1, only PostgreSQL servers read on demand; every other server reads
    // every row at Open.
    readingWhole_ = readWhole_ == -1 ? KindFromDbmsName(connection_->GetDbmsName()) != DbmsKind::PostgreSql
                                     : readWhole_ == 1;
    currentRow_ = 0;
    eof_ = 0;
    failed_ = false;
    pending_.clear();
    cells_.assign(columns_.size(), Cell{});
    // Rows a block at a time where every column can be bound and the driver takes row arrays;
    // otherwise one row a fetch, each value read with SQLGetData.
    block_.reset();
    blockRow_ = 0;
    blockRows_ = 0;
    blockRowError_ = false;
    // Reading whole fetches 500 rows a block; otherwise the fetch size is used, and its default of
    // 1 rules out block fetch.
    const size_t blockSize = readingWhole_ ? static_cast<size_t>(kMaxFetch) : static_cast<size_t>(fetchSize_);
    // Text columns may outgrow their bound buffers and then need SQLGetData on a rowset row, so
    // they require the driver's block extensions.
    if (!columns_.empty() && blockSize > 1 && DbRowBlock::CanBind(columns_) &&
        (std::none_of(columns_.begin(), columns_.end(), [](const Column& c) { return c.kind == CellKind::Text; }) ||
         ReadsDataInBlocks(*connection_))) {
        auto block = std::make_unique<DbRowBlock>();
        // A failed bind leaves block_ empty, and rows then come through FetchRow.
        if (block->Bind(stmt, columns_, blockSize))
            block_ = std::move(block);
    }
    // With no columns there is nothing to read, so the statement is released at once and the
    // MoveNext below sets the end flag.
    if (columns_.empty())
        ReleaseStatement();
    else if (readingWhole_)
        Refill();
    open_ = 1;
    // Makes the first row current; a query with no rows still returns 1, with the end flag set.
    MoveNext();
    return 1;
}

void CDbRecordset::ReleaseStatement()
{
    statement_.reset();
}

// Calls SQLFetch, then ReadCell for each column in ascending order, the order SQLGetData is
// generally required to follow.
int CDbRecordset::FetchRow(std::vector<Cell>& row)
{
    const SQLRETURN rc = SQLFetch(statement_->get());
    if (rc == SQL_NO_DATA)
        return 0;
    if (!SQL_SUCCEEDED(rc))
        return -1;
    // Default cells start with isNull true.
    row.assign(columns_.size(), Cell{});
    for (size_t i = 0; i < columns_.size(); ++i)
        if (!ReadCell(columns_[i], row[i]))
            return -1;
    return 1;
}

// Requires a live statement: errors are read from its handle before it is released, and only then
// does the connection's failure handling run. failed_ stops every later Refill and FetchBlock.
void CDbRecordset::Fail()
{
    failed_ = true;
    CDbConnection* c = connection_;
    c->CollectErrors(SQL_HANDLE_STMT, statement_->get());
    ReleaseStatement();
    c->HandleConnectionFailure();
}

void CDbRecordset::Refill()
{
    // After the end (statement released) or a failure, nothing more is fetched, but rows already
    // queued are still walked.
    if (!statement_ || failed_)
        return;
    // The block path runs here only when reading whole; otherwise NextRow reads blocks directly.
    if (block_) {
        // Reading whole: every block, each row into the queue.
        while (FetchBlock()) {
            for (size_t r = 0; r < blockRows_; ++r) {
                std::vector<Cell> row(columns_.size());
                if (!ReadBlockRow(r, row)) {
                    Fail();
                    return;
                }
                pending_.push_back(std::move(row));
            }
            // Marks the block as consumed.
            blockRows_ = 0;
        }
        return;
    }
    // Reading whole takes every row; otherwise each refill takes fetchSize_ rows.
    const size_t batch = readingWhole_ ? SIZE_MAX : static_cast<size_t>(fetchSize_);
    for (size_t n = 0; n < batch; ++n) {
        std::vector<Cell> row;
        const int r = FetchRow(row);
        if (r == 1) {
            pending_.push_back(std::move(row));
            continue;
        }
        // A failure and the end both release the statement, so the next Refill returns at once.
        if (r < 0)
            Fail();
        else
            ReleaseStatement();
        break;
    }
}

bool CDbRecordset::FetchBlock()
{
    if (!statement_ || failed_)
        return false;
    // The previous block ended at a row error and its good rows have all been read. The walk
    // therefore ends here with a failure rather than fetching past that row.
    if (blockRowError_) {
        Fail();
        return false;
    }
    bool rowError = false;
    const long rows = block_->Fetch(statement_->get(), rowError);
    // For example, 3 rows with rowError set means 3 rows are readable and the 4th failed; 0 rows
    // with rowError fails at once.
    if (rows < 0 || (rows == 0 && rowError)) {
        Fail();
        return false;
    }
    if (rows == 0) {
        ReleaseStatement();
        return false;
    }
    // blockRow_ restarts at 0, the first row of the new block.
    blockRows_ = static_cast<size_t>(rows);
    blockRowError_ = rowError;
    blockRow_ = 0;
    return true;
}

bool CDbRecordset::ReadBlockRow(std::size_t index, std::vector<Cell>& row)
{
    for (size_t i = 0; i < columns_.size(); ++i) {
        // Done means the bound buffer held the value; anything else falls back to SQLGetData.
        if (block_->Read(index, i, row[i]) == DbRowBlock::CellRead::Done)
            continue;
        // Longer than its buffer: read it whole from that row.
        const SQLHSTMT stmt = statement_->get();
        // SQLSetPos rows are 1-based, hence index + 1. Positioning the cursor lets SQLGetData read
        // from that row of the rowset.
        if (!SQL_SUCCEEDED(SQLSetPos(stmt, static_cast<SQLSETPOSIROW>(index + 1), SQL_POSITION, SQL_LOCK_NO_CHANGE)) ||
            !ReadWideText(columns_[i].ordinal, row[i], kTextStepChars, false))
            return false;
    }
    return true;
}

bool CDbRecordset::NextRow()
{
    // When streaming with blocks, rows go straight from the bound block into cells_ and bypass
    // pending_. For a 3-row block, the first call fetches and reads row 0, the next two advance to
    // rows 1 and 2, and the fourth fetches again.
    if (pending_.empty() && block_ && !readingWhole_) {
        if (blockRow_ + 1 < blockRows_)
            ++blockRow_;
        else if (!FetchBlock())
            return false;
        if (!ReadBlockRow(blockRow_, cells_)) {
            Fail();
            return false;
        }
        return true;
    }
    // An empty queue triggers a fetch; if it is still empty afterwards, that means the end or a
    // failure.
    if (pending_.empty())
        Refill();
    if (pending_.empty())
        return false;
    // Moving the row out avoids copying its long values.
    cells_ = std::move(pending_.front());
    pending_.pop_front();
    return true;
}

int CDbRecordset::MoveNext()
{
    // Once at the end, further calls keep returning -1 without fetching.
    if (!open_ || eof_)
        return -1;
    bool moved = false;
    {
        // The scope covers the reads, which may turn numbers into text.
        const PointDecimalScope pointDecimals;
        moved = NextRow();
    }
    if (!moved) {
        eof_ = 1;
        // Default cells are NULL, so the getters give their NULL values at the end.
        cells_.assign(columns_.size(), Cell{});
        return -1;
    }
    // The first row, made current by Open, is row 1; the progress callback receives this count.
    ++currentRow_;
    if (rowProgress_)
        rowProgress_(currentRow_);
    return currentRow_;
}

// Reads one column of the current row as UTF-16, in steps of stepChars, and stores it as UTF-8 in
// cell.text.
bool CDbRecordset::ReadWideText(int ordinal, Cell& cell, size_t stepChars, bool progress)
{
    const SQLHSTMT stmt = statement_->get();
    // The step buffer is shared between cells and only ever grows.
    if (textStep_.size() < stepChars + 1)
        textStep_.resize(stepChars + 1);
    // The byte length passed includes room for the terminator the driver writes.
    const auto stepBytes = static_cast<SQLLEN>((stepChars + 1) * sizeof(char16_t));
    textWhole_.clear();
    size_t bytesRead = 0;
    for (bool first = true;; first = false) {
        SQLLEN indicator = 0;
        const SQLRETURN rc = SQLGetData(stmt, static_cast<SQLUSMALLINT>(ordinal), SQL_C_WCHAR, textStep_.data(),
            stepBytes, &indicator);
        // No data on the first call leaves an empty, non-NULL text.
        if (rc == SQL_NO_DATA)
            break;
        if (!SQL_SUCCEEDED(rc))
            return false;
        if (indicator == SQL_NULL_DATA) {
            cell.isNull = true;
            return true;
        }
        size_t chars = stepChars;  // a truncated step fills the buffer but for its terminator
        // Only the last step gives the true size. With stepChars 2048 and a 5000-character value,
        // two truncated steps give 2048 each, then SQL_SUCCESS with indicator 1808 bytes gives
        // 904, for 5000 in total.
        if (rc == SQL_SUCCESS && indicator != SQL_NO_TOTAL)
            chars = std::min(stepChars, static_cast<size_t>(indicator) / sizeof(char16_t));
        bytesRead += chars * sizeof(char16_t);
        // Progress reports cumulative UTF-16 bytes, not UTF-8 bytes.
        if (progress && blobProgress_ && chars > 0)
            blobProgress_(static_cast<int>(bytesRead));
        if (first && rc == SQL_SUCCESS) {
            // The whole value in one step: straight from the step buffer.
            cell.isNull = false;
            AssignUtf8(cell.text, textStep_.data(), chars);
            return true;
        }
        textWhole_.append(textStep_.data(), chars);
        // SQL_SUCCESS_WITH_INFO means the step was truncated, so the loop continues for the rest.
        if (rc == SQL_SUCCESS)
            break;
    }
    cell.isNull = false;
    AssignUtf8(cell.text, textWhole_.data(), textWhole_.size());
    return true;
}

// Reads a binary value whole into cell.text, growing it by 100000 bytes a step and writing each
// step behind the previous ones.
bool CDbRecordset::ReadBytes(int ordinal, Cell& cell)
{
    const SQLHSTMT stmt = statement_->get();
    std::string& data = cell.text;
    data.clear();
    size_t used = 0;
    for (;;) {
        // Makes room for one more step; the final resize cuts off the unused tail.
        data.resize(used + kLongStep);
        SQLLEN indicator = 0;
        const SQLRETURN rc = SQLGetData(stmt, static_cast<SQLUSMALLINT>(ordinal), SQL_C_BINARY, data.data() + used,
            static_cast<SQLLEN>(kLongStep), &indicator);
        if (rc == SQL_NO_DATA)
            break;
        if (!SQL_SUCCEEDED(rc))
            return false;
        if (indicator == SQL_NULL_DATA) {
            data.clear();
            cell.isNull = true;
            return true;
        }
        size_t got = kLongStep;
        // A truncated binary step fills the whole step, since binary data has no terminator. For
        // 250000 bytes the steps give 100000, 100000, then 50000 on SQL_SUCCESS, so used ends at
        // 250000.
        if (rc == SQL_SUCCESS && indicator != SQL_NO_TOTAL)
            got = std::min(kLongStep, static_cast<size_t>(indicator));
        used += got;
        if (blobProgress_ && got > 0)
            blobProgress_(static_cast<int>(used));
        if (rc == SQL_SUCCESS)
            break;
    }
    data.resize(used);
    cell.isNull = false;
    return true;
}

bool CDbRecordset::ReadCell(const Column& column, Cell& cell)
{
    // The non-block path: reads one column of the row just fetched.
    const SQLHSTMT stmt = statement_->get();
    const auto ordinal = static_cast<SQLUSMALLINT>(column.ordinal);
    SQLLEN indicator = 0;
    SQLRETURN rc = SQL_SUCCESS;
    switch (column.kind) {
    case CellKind::Integer: {
        SQLBIGINT v = 0;
        // Fixed-size C types ignore the buffer length, hence 0.
        rc = SQLGetData(stmt, ordinal, SQL_C_SBIGINT, &v, 0, &indicator);
        cell.i = v;
        break;
    }
    case CellKind::Real:
        rc = SQLGetData(stmt, ordinal, SQL_C_DOUBLE, &cell.d, 0, &indicator);
        break;
    case CellKind::Currency: {
        char digits[64] = {};
        // Read as up to 63 digit characters, which are kept in cell.text and parsed into d.
        rc = SQLGetData(stmt, ordinal, SQL_C_CHAR, digits, sizeof digits, &indicator);
        cell.text = digits;
        cell.d = LeadingDecimal(cell.text);
        break;
    }
    case CellKind::Date: {
        SQL_TIMESTAMP_STRUCT t{};
        rc = SQLGetData(stmt, ordinal, SQL_C_TYPE_TIMESTAMP, &t, sizeof t, &indicator);
        // Fractional seconds are dropped. For NULL, the zeroed struct is still converted.
        cell.date = DateTime(t.year, t.month, t.day, t.hour, t.minute, t.second);
        break;
    }
    case CellKind::Guid: {
        SQLGUID g{};
        rc = SQLGetData(stmt, ordinal, SQL_C_GUID, &g, sizeof g, &indicator);
        // Copies the struct's bytes as they are laid out in memory.
        std::memcpy(cell.guid.bytes.data(), &g, sizeof g);
        break;
    }
    // Bytes and texts set isNull themselves and return straight away.
    case CellKind::Bytes: return ReadBytes(column.ordinal, cell);
    case CellKind::Text:
    case CellKind::Other:
        // Long texts are read 50000 characters a step with progress reports; ordinary ones 2048
        // characters a step without.
        return ReadWideText(column.ordinal, cell, column.isLong ? kLongStep / sizeof(char16_t) : kTextStepChars,
            column.isLong);
    }
    if (!SQL_SUCCEEDED(rc))
        return false;
    // The fixed kinds keep whatever value was read; only isNull marks a NULL.
    cell.isNull = indicator == SQL_NULL_DATA;
    return true;
}

// With returnToPool at 0, a pooled connection stays held for the next Open; with 1 it is given
// back. When not open, Close does nothing and returns 0.
int CDbRecordset::Close(int returnToPool)
{
    if (!open_)
        return 0;
    ReleaseStatement();
    block_.reset();
    pending_.clear();
    cells_.clear();
    columns_.clear();
    ordinary_.clear();
    long_.clear();
    lowerNames_.clear();
    nameSlots_.clear();
    if (fromPool_ && returnToPool && connection_) {
        if (CDbConnectionPool* pool = GetConnectionPool())
            pool->ReleaseConnection(connection_);
        connection_ = nullptr;
        fromPool_ = false;
    }
    open_ = 0;
    eof_ = 0;
    failed_ = false;
    currentRow_ = 0;
    // The fetch size does not survive Close.
    fetchSize_ = 1;
    return 1;
}

int CDbRecordset::SetFetchSize(int n)
{
    // For example, 0 gives 1 and 1000 gives 500.
    fetchSize_ = std::clamp(n, 1, kMaxFetch);
    return fetchSize_;
}

// The table length is the smallest power of two that is at least 8 and at least twice the column
// count, so 5 columns give 16. At least half the slots stay empty, so every probe ends.
void CDbRecordset::IndexNames()
{
    size_t size = 8;
    while (size < 2 * lowerNames_.size())
        size *= 2;
    nameSlots_.assign(size, NameSlot{});
    for (size_t c = 0; c < lowerNames_.size(); ++c) {
        const std::uint32_t hash = LoweredHash(lowerNames_[c]);
        // Linear probing, with the mask wrapping the index. The hash 163687 in a table of 8 starts
        // at slot 7, then wraps to 0.
        for (size_t s = hash & (size - 1);; s = (s + 1) & (size - 1)) {
            NameSlot& slot = nameSlots_[s];
            if (slot.column < 0) {
                slot = NameSlot{hash, static_cast<int>(c)};
                break;
            }
            // The first of equal names wins, as a walk in result order would find it.
            if (slot.hash == hash && lowerNames_[static_cast<size_t>(slot.column)] == lowerNames_[c])
                break;
        }
    }
}

const CDbRecordset::Cell* CDbRecordset::FindCell(const std::string& name, const Column** column) const
{
    // When closed or past the end there is no row to read, so no name resolves.
    if (!open_ || eof_ || nameSlots_.empty())
        return nullptr;
    const std::uint32_t hash = LoweredHash(name);
    const size_t mask = nameSlots_.size() - 1;
    for (size_t s = hash & mask;; s = (s + 1) & mask) {
        const NameSlot& slot = nameSlots_[s];
        // An empty slot ends the probe: the name is not a column.
        if (slot.column < 0)
            return nullptr;
        const auto c = static_cast<size_t>(slot.column);
        // The hash check skips most slots without comparing strings; slots with an equal hash
        // still compare the case-folded names.
        if (slot.hash == hash && EqualsLowered(lowerNames_[c], name)) {
            if (column)
                *column = &columns_[c];
            return &cells_[c];
        }
    }
}

// index counts ordinary columns only and is mapped through ordinary_ to the full row.
const CDbRecordset::Cell* CDbRecordset::OrdinaryCell(int index) const
{
    if (!open_ || eof_ || index < 0 || index >= static_cast<int>(ordinary_.size()))
        return nullptr;
    return &cells_[static_cast<size_t>(ordinary_[static_cast<size_t>(index)])];
}

// Likewise for long columns, through long_.
const CDbRecordset::Cell* CDbRecordset::LongCell(int index) const
{
    if (!open_ || eof_ || index < 0 || index >= static_cast<int>(long_.size()))
        return nullptr;
    return &cells_[static_cast<size_t>(long_[static_cast<size_t>(index)])];
}

int CDbRecordset::GetInt(const std::string& name) const
{
    const Column* col = nullptr;
    const Cell* c = FindCell(name, &col);
    // NULL, an unknown name or being past the end gives -1; values outside int's range are
    // narrowed by the cast.
    return c && !c->isNull ? static_cast<int>(AsInt(*c, col->kind)) : -1;
}

short CDbRecordset::GetShort(const std::string& name) const
{
    const Column* col = nullptr;
    const Cell* c = FindCell(name, &col);
    return c && !c->isNull ? static_cast<short>(AsInt(*c, col->kind)) : static_cast<short>(-1);
}

unsigned char CDbRecordset::GetByte(const std::string& name) const
{
    const Column* col = nullptr;
    const Cell* c = FindCell(name, &col);
    // NULL gives 255.
    return c && !c->isNull ? static_cast<unsigned char>(AsInt(*c, col->kind)) : static_cast<unsigned char>(255);
}

float CDbRecordset::GetFloat(const std::string& name) const
{
    const Column* col = nullptr;
    const Cell* c = FindCell(name, &col);
    return c && !c->isNull ? static_cast<float>(AsDouble(*c, col->kind)) : -1.0f;
}

double CDbRecordset::GetDouble(const std::string& name) const
{
    const Column* col = nullptr;
    const Cell* c = FindCell(name, &col);
    return c && !c->isNull ? AsDouble(*c, col->kind) : -1.0;
}

std::int64_t CDbRecordset::GetCurrency(const std::string& name) const
{
    const Column* col = nullptr;
    const Cell* c = FindCell(name, &col);
    // Truncates the double toward zero, so 1234.56 gives 1234.
    return c && !c->isNull ? static_cast<std::int64_t>(AsDouble(*c, col->kind)) : -1;
}

DbGuid CDbRecordset::GetGuid(const std::string& name) const
{
    // No kind check here, unlike GetDateTime.
    const Cell* c = FindCell(name);
    return c && !c->isNull ? c->guid : DbGuid{};
}

void CDbRecordset::GetDate(const std::string& name, DateTime& date) const
{
    date = GetDateTime(name);
}

DateTime CDbRecordset::GetDateTime(const std::string& name) const
{
    const Column* col = nullptr;
    const Cell* c = FindCell(name, &col);
    // Any non-date column gives the null date, whatever its text.
    if (!c || c->isNull || col->kind != CellKind::Date)
        return DateTime::Null();
    return c->date;
}

std::string CDbRecordset::GetDateLocalText(const std::string& name) const
{
    return GetDateTime(name).Format("%d.%m.%Y");
}

std::string CDbRecordset::GetString(const std::string& name) const
{
    const Column* col = nullptr;
    const Cell* c = FindCell(name, &col);
    if (!c || c->isNull)
        return {};
    // Long columns, bytes included, return the stored text as it is; other columns are formatted
    // by their kind.
    if (col->isLong)
        return c->text;
    return TextOf(*c, col->kind);
}

const unsigned char* CDbRecordset::GetBlob(const std::string& name, int* length) const
{
    const Column* col = nullptr;
    const Cell* c = FindCell(name, &col);
    // Only long columns give a pointer; ordinary ones give nullptr and a length of 0.
    if (!c || c->isNull || !col->isLong) {
        if (length)
            *length = 0;
        return nullptr;
    }
    if (length)
        *length = static_cast<int>(c->text.size());
    // c_str guarantees a zero byte after the data. The pointer lives in cells_, so it changes with
    // the row.
    return reinterpret_cast<const unsigned char*>(c->text.c_str());
}

int CDbRecordset::GetIntAt(int index) const
{
    const Cell* c = OrdinaryCell(index);
    // The kind comes from the full column, found through ordinary_ with the same index.
    return c && !c->isNull ? static_cast<int>(AsInt(*c, columns_[static_cast<size_t>(ordinary_[static_cast<size_t>(index)])].kind)) : -1;
}

short CDbRecordset::GetShortAt(int index) const
{
    // NULL stays -1 after narrowing.
    return static_cast<short>(GetIntAt(index));
}

unsigned char CDbRecordset::GetByteAt(int index) const
{
    const Cell* c = OrdinaryCell(index);
    // Checks for NULL itself before reusing GetIntAt.
    return c && !c->isNull ? static_cast<unsigned char>(GetIntAt(index)) : static_cast<unsigned char>(255);
}

float CDbRecordset::GetFloatAt(int index) const
{
    // NULL becomes -1.0f through GetDoubleAt.
    return static_cast<float>(GetDoubleAt(index));
}

double CDbRecordset::GetDoubleAt(int index) const
{
    const Cell* c = OrdinaryCell(index);
    return c && !c->isNull ? AsDouble(*c, columns_[static_cast<size_t>(ordinary_[static_cast<size_t>(index)])].kind) : -1.0;
}

std::int64_t CDbRecordset::GetCurrencyAt(int index) const
{
    const Cell* c = OrdinaryCell(index);
    // Truncates GetDoubleAt's value toward zero.
    return c && !c->isNull ? static_cast<std::int64_t>(GetDoubleAt(index)) : -1;
}

DbGuid CDbRecordset::GetGuidAt(int index) const
{
    const Cell* c = OrdinaryCell(index);
    return c && !c->isNull ? c->guid : DbGuid{};
}

void CDbRecordset::GetDateAt(int index, DateTime& date) const
{
    const Cell* c = OrdinaryCell(index);
    // Only a date column gives its date; any other column, or NULL, gives the null date.
    const bool isDate = c && columns_[static_cast<size_t>(ordinary_[static_cast<size_t>(index)])].kind == CellKind::Date;
    date = isDate && !c->isNull ? c->date : DateTime::Null();
}

std::string CDbRecordset::GetDateTextAt(int index) const
{
    DateTime d;
    GetDateAt(index, d);
    return d.Format("%d-%m-%Y");
}

std::string CDbRecordset::GetTextAt(int index) const
{
    const Cell* c = OrdinaryCell(index);
    // TextOf turns NULL into "", so only an out-of-range index needs the check here.
    return c ? TextOf(*c, columns_[static_cast<size_t>(ordinary_[static_cast<size_t>(index)])].kind) : std::string();
}

int CDbRecordset::IsNullAt(int index) const
{
    const Cell* c = OrdinaryCell(index);
    // An out-of-range index counts as NULL.
    return !c || c->isNull ? 1 : 0;
}

const unsigned char* CDbRecordset::GetBlobAt(int index, int* length) const
{
    // index counts long columns only.
    const Cell* c = LongCell(index);
    if (!c || c->isNull) {
        if (length)
            *length = 0;
        return nullptr;
    }
    if (length)
        *length = static_cast<int>(c->text.size());
    return reinterpret_cast<const unsigned char*>(c->text.c_str());
}

std::string CDbRecordset::GetColumnName(int index) const
{
    // Counts every column in result order, long ones included, unlike the At getters.
    if (index < 0 || index >= static_cast<int>(columns_.size()))
        return {};
    return columns_[static_cast<size_t>(index)].name;
}

const CDbRecordset::Column* CDbRecordset::GetColumnInfo(int index) const
{
    if (index < 0 || index >= static_cast<int>(columns_.size()))
        return nullptr;
    return &columns_[static_cast<size_t>(index)];
}
