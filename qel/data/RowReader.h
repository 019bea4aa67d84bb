#pragma once

#include "common/base/DateTime.h"

#include <string>

// The current row of a query, read by column name with the recordset's rules: a NULL text
// reads "", a NULL integer -1, a NULL date a null date; numbers read as text in the
// recordset's own format.
class RowReader {
public:
    virtual ~RowReader() = default;
    [[nodiscard]] virtual std::string GetString(const std::string& column) const = 0;
    [[nodiscard]] virtual int GetInt(const std::string& column) const = 0;
    [[nodiscard]] virtual DateTime GetDateTime(const std::string& column) const = 0;
};
