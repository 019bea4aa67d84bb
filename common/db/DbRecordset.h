#pragma once

#include "common/base/DateTime.h"
#include "common/db/DbParams.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CDbConnection;
class DbRowBlock;
class DbStatement;

// Runs one SQL text that returns rows and reads them forward, one row at a time, by column
// name (case-insensitive) or position. Bytes columns and texts longer than 8192 characters
// are long columns, read whole with progress reports.
class CDbRecordset {
public:
    using ProgressCallback = std::function<void(int)>;

    CDbRecordset();
    // With usePool set, takes a connection from the process-wide pool at once, when one is set.
    explicit CDbRecordset(int usePool);
    CDbRecordset(const CDbRecordset&) = delete;
    CDbRecordset& operator=(const CDbRecordset&) = delete;
    virtual ~CDbRecordset();

    // Connection: the recordset's own, else the argument, else the default connection, else
    // one from the pool. Makes the first row current (or sets the end flag).
    [[nodiscard]] int Open(const std::string& sql, CDbConnection* connection = nullptr);
    // The new current row number, or -1 at the end of the rows or when a row cannot be read.
    int MoveNext();
    [[nodiscard]] int IsEOF() const { return eof_; }
    [[nodiscard]] int IsOpen() const { return open_; }
    int Close(int returnToPool = 1);

    // NULL gives -1 (GetByte 255, GetGuid zeros, dates the null status, texts "").
    [[nodiscard]] int GetInt(const std::string& name) const;
    [[nodiscard]] int GetLong(const std::string& name) const { return GetInt(name); }
    [[nodiscard]] short GetShort(const std::string& name) const;
    [[nodiscard]] unsigned char GetByte(const std::string& name) const;
    [[nodiscard]] float GetFloat(const std::string& name) const;
    [[nodiscard]] double GetDouble(const std::string& name) const;
    // The money value divided by 10000 with integer division, as the scaled value was stored.
    [[nodiscard]] std::int64_t GetCurrency(const std::string& name) const;
    [[nodiscard]] DbGuid GetGuid(const std::string& name) const;
    void GetDate(const std::string& name, DateTime& date) const;
    [[nodiscard]] DateTime GetDateTime(const std::string& name) const;
    // The date part as dd.mm.yyyy; "" when NULL.
    [[nodiscard]] std::string GetDateLocalText(const std::string& name) const;
    [[nodiscard]] std::string GetString(const std::string& name) const;
    // The long value (a zero byte follows it); nullptr when NULL. Valid until MoveNext or Close.
    [[nodiscard]] const unsigned char* GetBlob(const std::string& name, int* length) const;

    // By position among the ordinary columns.
    [[nodiscard]] int GetIntAt(int index) const;
    [[nodiscard]] short GetShortAt(int index) const;
    [[nodiscard]] unsigned char GetByteAt(int index) const;
    [[nodiscard]] float GetFloatAt(int index) const;
    [[nodiscard]] double GetDoubleAt(int index) const;
    [[nodiscard]] std::int64_t GetCurrencyAt(int index) const;
    [[nodiscard]] DbGuid GetGuidAt(int index) const;
    void GetDateAt(int index, DateTime& date) const;
    // "%d-%m-%Y", "" when NULL.
    [[nodiscard]] std::string GetDateTextAt(int index) const;
    [[nodiscard]] std::string GetTextAt(int index) const;
    [[nodiscard]] int IsNullAt(int index) const;
    // By position among the long columns.
    [[nodiscard]] const unsigned char* GetBlobAt(int index, int* length) const;

    [[nodiscard]] int GetColumnCount() const { return static_cast<int>(ordinary_.size()); }
    // The name of the result's column at that position ("" out of range).
    [[nodiscard]] std::string GetColumnName(int index) const;

    // Rows asked of the driver per fetch (1 to 500); returns the size set.
    int SetFetchSize(int n);
    void SetRowProgress(ProgressCallback callback) { rowProgress_ = std::move(callback); }
    void SetBlobProgress(ProgressCallback callback) { blobProgress_ = std::move(callback); }

    // 1: read every row at Open; 0: read as the rows are asked for; -1 (default): decided by
    // the server, because SQL Server drivers keep one active result per connection and nested
    // rowsets need the outer one read whole.
    void SetReadWhole(int flag) { readWhole_ = flag; }

    // The connection the recordset runs on (nullptr when none).
    [[nodiscard]] CDbConnection* GetConnection() const { return connection_; }

    enum class CellKind { Integer, Real, Currency, Text, Date, Guid, Bytes, Other };
    struct Cell {
        bool isNull = true;
        std::int64_t i = 0;
        double d = 0.0;
        std::string text;  // text, bytes (and the digits of a currency value)
        DateTime date;
        DbGuid guid;
    };
    struct Column {
        std::string name;
        short sqlType = 0;
        CellKind kind = CellKind::Other;
        bool isLong = false;
        int ordinal = 0;       // 1-based in the result
        std::size_t size = 0;  // the declared length in characters, as the driver gives it
    };
    // The result's column at that position (long or ordinary, as GetColumnName counts), nullptr
    // out of range.
    [[nodiscard]] const Column* GetColumnInfo(int index) const;

private:
    void IndexNames();
    [[nodiscard]] const Cell* FindCell(const std::string& name, const Column** column = nullptr) const;
    [[nodiscard]] const Cell* OrdinaryCell(int index) const;
    [[nodiscard]] const Cell* LongCell(int index) const;
    // 1 a row was read, 0 no more rows, -1 the fetch or a column failed.
    [[nodiscard]] int FetchRow(std::vector<Cell>& row);
    [[nodiscard]] bool ReadCell(const Column& column, Cell& cell);
    [[nodiscard]] bool ReadWideText(int ordinal, Cell& cell, size_t stepChars, bool progress);
    [[nodiscard]] bool ReadBytes(int ordinal, Cell& cell);
    // Reads up to the batch size into the queue; false when nothing more can come.
    void Refill();
    // The next row into cells_; false at the end of the rows or when a row cannot be read.
    [[nodiscard]] bool NextRow();
    // Block fetch: the next block; false at the end or on a failure.
    [[nodiscard]] bool FetchBlock();
    // Block fetch: one row of the block just fetched into `row`.
    [[nodiscard]] bool ReadBlockRow(std::size_t index, std::vector<Cell>& row);
    // Ends the walk on a row that cannot be read: records why and lets the connection check
    // itself, rather than hand out a row of zeros.
    void Fail();
    void ReleaseStatement();

    CDbConnection* connection_ = nullptr;
    bool fromPool_ = false;
    std::unique_ptr<DbStatement> statement_;
    std::unique_ptr<DbRowBlock> block_;    // set when the rows come a block at a time
    std::size_t blockRow_ = 0;             // the current row within the block
    std::size_t blockRows_ = 0;            // the rows of the block that can be read
    bool blockRowError_ = false;           // the row after them could not be read
    std::u16string textStep_;              // SQLGetData's buffer for texts, kept between cells
    std::u16string textWhole_;
    std::vector<Column> columns_;          // every column, in result order
    std::vector<int> ordinary_, long_;     // indexes into columns_
    std::vector<Cell> cells_;              // the current row, one per column
    std::deque<std::vector<Cell>> pending_; // rows read ahead (fetch size, or all of them)
    // Lookup by name: an open-addressing table (a power of two long) of columns by the hash of
    // their lower-case names; the first of equal names holds the slot.
    struct NameSlot {
        std::uint32_t hash = 0;
        int column = -1;  // -1: empty
    };
    std::vector<NameSlot> nameSlots_;
    std::vector<std::string> lowerNames_;   // per column
    bool failed_ = false;                   // a row could not be read; the walk ends there
    int readWhole_ = -1;
    bool readingWhole_ = false;
    int open_ = 0;
    int eof_ = 0;
    int currentRow_ = 0;
    int fetchSize_ = 1;
    ProgressCallback rowProgress_;
    ProgressCallback blobProgress_;
};
