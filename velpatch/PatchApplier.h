#pragma once

#include "velpatch/PatchTable.h"

#include <functional>
#include <string>

class CDbConnection;

// Runs patch records and the updater's queries on an open connection, writing the run log.
class PatchApplier {
public:
    using Log = std::function<void(const std::string&)>;

    PatchApplier(CDbConnection& connection, Log log);

    // Checks the record's state with its check query and runs the SQL of that state. 0 when the
    // database refused the check query or the SQL (the connection holds the error); nothing is
    // logged for the record then.
    [[nodiscard]] int applyPatch(const PatchRecord& record);

    // The first column of the last row of the query as text ("" without rows); 0 when the
    // database refused the query.
    [[nodiscard]] int selectFromDb(const std::string& query, std::string& value);

    // Whether the backup table of the persons' ids exists; 0 when the query failed.
    [[nodiscard]] int IdTableExists(bool& exists);

private:
    CDbConnection& connection_;
    Log log_;
};
