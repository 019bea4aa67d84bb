/*
 * Runs one patch record at a time on the shared connection. applyPatch picks a branch from the
 * check query's result, RunBranch executes that branch's SQL, and selectFromDb reads single
 * values. On any refusal the method returns 0, records in failedStep_ what was refused and leaves
 * the error text on the connection. failedStep_ is cleared at the start of each applyPatch, so it
 * always refers to the latest record.
 */
#include "velpatch/PatchApplier.h"

#include "common/db/DbConnection.h"
#include "common/db/DbRecordset.h"

PatchApplier::PatchApplier(CDbConnection& connection, Log log) : connection_(connection), log_(std::move(log)) {}

int PatchApplier::selectFromDb(const std::string& query, std::string& value)
{
    value.clear();
    CDbRecordset rs;
    if (!rs.Open(query, &connection_))
        return 0;
    // Each row overwrites value, so the last row's first column remains; a row without columns
    // gives "".
    while (!rs.IsEOF()) {
        value = rs.GetColumnCount() > 0 ? rs.GetTextAt(0) : std::string();
        rs.MoveNext();
    }
    rs.Close();
    return 1;
}

int PatchApplier::RunBranch(const std::string& sql, const std::string& script)
{
    if (connection_.ExecuteCommand(sql))
        return 1;
    // An empty script means the SQL was given directly, so the log names the text itself.
    failedStep_ = script.empty() ? "SQL \"" + sql + "\"" : "script " + script;
    return 0;
}

int PatchApplier::applyPatch(const PatchRecord& record)
{
    enum class State { None, Good, Bad };
    failedStep_.clear();
    State state = State::Good;
    if (!record.checkQuery.empty()) {
        std::string value;
        if (!selectFromDb(record.checkQuery, value)) {
            failedStep_ = "interogarea de verificare \"" + record.checkQuery + "\"";
            return 0;
        }
        // Example: the check returns "3" with goodValue "3", so the state is Good; a value
        // matching neither value gives None, which only logs that the patch was not applied.
        state = value == record.goodValue ? State::Good : value == record.badValue ? State::Bad : State::None;
    }
    switch (state) {
    case State::Good:
        if (!record.goodSql.empty()) {
            if (!RunBranch(record.goodSql, record.goodScript))
                return 0;
            log_("Patch-ul a fost aplicat (g): (" + record.message + ")");
        }
        break;
    case State::Bad:
        if (!record.badSql.empty()) {
            if (!RunBranch(record.badSql, record.badScript))
                return 0;
            log_("Patch-ul a fost aplicat (b): (" + record.message + ")");
        }
        break;
    case State::None:
        log_("Patch-ul NU a fost aplicat : (" + record.message + ")");
        break;
    }
    return 1;
}

int PatchApplier::IdTableExists(bool& exists)
{
    std::string name;
    if (!selectFromDb("select name from sysobjects where xtype='U' and name = 'BK_TIP_PERSOANA_FJ'", name))
        return 0;
    // A non-empty name means the query found a matching user table.
    exists = !name.empty();
    return 1;
}
