/*
 * Adapts an open recordset to RowReader so register code can read its rows; every getter forwards
 * the column name to the recordset unchanged.
 */
#pragma once

#include "common/db/DbRecordset.h"
#include "qel/data/RowReader.h"

// The current row of an open recordset.
class RecordsetRow final : public RowReader {
public:
    explicit RecordsetRow(const CDbRecordset& recordset) : recordset_(recordset) {}

    [[nodiscard]] std::string GetString(const std::string& column) const override
    {
        return recordset_.GetString(column);
    }
    [[nodiscard]] int GetInt(const std::string& column) const override
    {
        return recordset_.GetInt(column);
    }
    [[nodiscard]] DateTime GetDateTime(const std::string& column) const override
    {
        return recordset_.GetDateTime(column);
    }

private:
    // Held by reference: the recordset must outlive this row.
    const CDbRecordset& recordset_;
};
