#pragma once

#include "pachetor/DataServiceClient.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The rows of one data-service query, read from the reply by text search: a STRUCTURE element
// names the columns, then one "<ROW id=...>" element per row holds an element per column
// (NULL="..." other than FALSE makes a value null).
class CDataServiceDynaset : public CDataServiceClient {
public:
    CDataServiceDynaset() = default;
    ~CDataServiceDynaset() override = default;

    // Sends the query with the client's parameter list; 1 with the first row current (or at
    // the end), 0 on failure (logged). The query waits, and fails to communicate, on behalf of
    // the client.
    [[nodiscard]] int Open(CDataServiceClient& client, const std::string& sql);
    // The same with a parameter list of its own.
    [[nodiscard]] int Open(CDataServiceClient& client, const CDataServiceParams& params, const std::string& sql);
    [[nodiscard]] int Open(const CDataServiceParams& params, const std::string& sql);
    // 1 when a next row became current, 0 at the end.
    int MoveNext();
    [[nodiscard]] bool IsEOF() const { return rowNumber_ == 0; }
    void Close();

    // The column's raw value in the current row; none for a null, a missing column or no row.
    [[nodiscard]] std::optional<std::string> GetValue(std::string_view column);
    // -1 for a null or missing value.
    [[nodiscard]] int GetInt(std::string_view column);
    // Escapes decoded; "" for a null.
    [[nodiscard]] std::string GetString(std::string_view column);

    [[nodiscard]] const std::vector<std::string>& GetColumns() const { return columns_; }
    [[nodiscard]] int GetRowNumber() const { return rowNumber_; }

protected:
    // Reads the held reply as the query's result: 1 with the first row current (or at the end),
    // 0 when the reply carries an error (logged with the query text).
    [[nodiscard]] int ReadRows(const std::string& sql);

private:
    void ParseStructure();
    // Moves to the first "<ROW id=" at or after `from`; 0 when none.
    int SeekRow(size_t from);

    std::vector<std::string> columns_;  // upper case, in order
    size_t rowStart_ = 0;
    size_t rowEnd_ = 0;
    int rowNumber_ = 0;
    std::string value_;
};
