#pragma once

#include "common/db/DbRecordset.h"

#include <sql.h>
#include <sqlext.h>

#include <cstddef>
#include <memory>
#include <vector>

// Block fetch for a recordset whose columns all have a fixed C form: each column bound to an
// array of rows (column-wise binding), SQL_ATTR_ROW_ARRAY_SIZE rows per SQLFetch. Texts are bound
// wide, room for twice the declared length (surrogate pairs) up to a limit; a value longer than
// its buffer is reported as truncated, for the caller to read whole with SQLGetData.
class DbRowBlock {
public:
    using Cell = CDbRecordset::Cell;
    using Column = CDbRecordset::Column;

    enum class CellRead { Done, Truncated };

    // Whether every column can be bound: no long column, and no column read only as text of a
    // length the driver does not give.
    [[nodiscard]] static bool CanBind(const std::vector<Column>& columns);

    // Binds the columns for up to `rows` rows a fetch (fewer when the rows would take too much
    // memory). False, with the statement left reading one row at a time, when the driver refuses.
    [[nodiscard]] bool Bind(SQLHSTMT stmt, const std::vector<Column>& columns, std::size_t rows);
    // Fetches the next block: the rows that can be read, 0 at the end, -1 when the fetch failed.
    // `rowError` tells that the row after the ones returned could not be read.
    [[nodiscard]] long Fetch(SQLHSTMT stmt, bool& rowError);
    // The value of one cell of the block just fetched.
    [[nodiscard]] CellRead Read(std::size_t row, std::size_t column, Cell& cell) const;

private:
    struct Buffer {
        SQLSMALLINT cType = 0;
        std::size_t width = 0; // bytes per row
        std::unique_ptr<unsigned char[]> data;
        std::unique_ptr<SQLLEN[]> indicators;
    };

    const std::vector<Column>* columns_ = nullptr;
    std::vector<Buffer> buffers_;
    std::unique_ptr<SQLUSMALLINT[]> status_;
    SQLULEN fetched_ = 0;
    std::size_t rows_ = 0;
};
