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
    // database refused the check query or the SQL (the connection holds the error, FailedStep
    // names what was refused); nothing is logged for the record then.
    [[nodiscard]] int applyPatch(const PatchRecord& record);
    // After a failed applyPatch: the check query, the script or the SQL text the database
    // refused, as the log names it.
    [[nodiscard]] const std::string& FailedStep() const { return failedStep_; }

    // The first column of the last row of the query as text ("" without rows); 0 when the
    // database refused the query.
    [[nodiscard]] int selectFromDb(const std::string& query, std::string& value);

    // Whether the backup table of the persons' ids exists; 0 when the query failed.
    [[nodiscard]] int IdTableExists(bool& exists);

private:
    // Runs one branch's SQL; on failure FailedStep names its script (or the text itself).
    [[nodiscard]] int RunBranch(const std::string& sql, const std::string& script);

    CDbConnection& connection_;
    Log log_;
    std::string failedStep_;
};
