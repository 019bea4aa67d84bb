#pragma once

#include "common/db/DbConnection.h"
#include "common/db/DbRecordset.h"
#include "common/db/DbRowBlock.h"
#include "common/db/OdbcHandles.h"

#include <memory>
#include <string>
#include <vector>

namespace tarvo::bench {

// The columns of a query as the recordset describes them (and so binds them); empty when the
// query cannot be opened.
inline std::vector<CDbRecordset::Column> DescribeColumns(CDbConnection& db, const std::string& sql)
{
    std::vector<CDbRecordset::Column> columns;
    CDbRecordset described;
    if (!described.Open(sql, &db))
        return columns;
    for (int i = 0; described.GetColumnInfo(i) != nullptr; ++i)
        columns.push_back(*described.GetColumnInfo(i));
    return columns;
}

// The ODBC driver's share of reading a query through the recordset: the query executed and its
// rows fetched `blockRows` at a time into the arrays the recordset binds, no cell read, the
// statement freed. The rows fetched, -1 when the driver refused the query or the arrays.
inline long FetchThroughDriver(CDbConnection& db, const std::string& sql,
                               const std::vector<CDbRecordset::Column>& columns, std::size_t blockRows)
{
    std::string text = sql;
    std::unique_ptr<DbStatement> statement;
    DbRowBlock block;
    if (!db.Execute(text, &statement) || !block.Bind(statement->get(), columns, blockRows))
        return -1;
    bool rowError = false;
    long rows = 0;
    for (long n = 0; (n = block.Fetch(statement->get(), rowError)) > 0;)
        rows += n;
    return rows;
}

}  // namespace tarvo::bench
