#pragma once

#include "common/db/DbParams.h"

#include <memory>
#include <string>
#include <vector>

class DbStatement;
class DbConnectionHandle;

// The first error of the last failing call.
struct DbErrorInfo {
    int nativeError = 0;   // SQL Server numbering (PostgreSQL's SQLSTATEs are mapped to it)
    int state = 0;
    int severity = 0;
    std::string source;
    std::string message;
    std::string sqlState;  // the five-character ODBC state
};

// One ODBC connection: opens with a login or the driver's integrated login, runs SQL texts
// with named parameters, runs read-committed transactions, keeps the first error of the last
// failing call and writes error records to the library's error log.
class CDbConnection {
public:
    CDbConnection();
    CDbConnection(const CDbConnection&) = delete;
    CDbConnection& operator=(const CDbConnection&) = delete;
    virtual ~CDbConnection();

    // server names an ODBC data source when one of that name exists, else a host (or, for
    // PostgreSQL, a Unix socket folder) reached with the driver named by TARVO_ODBC_DRIVER.
    // An empty user asks for the driver's integrated login.
    [[nodiscard]] virtual int Open(const std::string& user, const std::string& password, const std::string& server,
        const std::string& database);
    virtual void Close();
    // Close and Open again with the stored values, keeping the parameter buffer.
    [[nodiscard]] int Reopen();
    [[nodiscard]] virtual int IsOpen() const { return open_; }

    // The parameter buffer (nullptr before the first Open).
    [[nodiscard]] CDbParams* GetParams() { return params_.get(); }

    // Runs the text; parameter references are rewritten in place to placeholders. With rowset
    // set, the statement that holds the result is handed over (each on its own handle).
    [[nodiscard]] int Execute(std::string& sql, std::unique_ptr<DbStatement>* rowset = nullptr,
        long long* rowsAffected = nullptr);
    [[nodiscard]] int ExecuteCommand(std::string sql);

    [[nodiscard]] int BeginTransaction();
    [[nodiscard]] int CommitTransaction();
    [[nodiscard]] int RollbackTransaction();

    // The user text of the last error ("" when none was recorded).
    [[nodiscard]] std::string GetErrorText() const;
    // "Eroare: cod=%d ,%s" with the native code and the message.
    [[nodiscard]] std::string GetErrorCodeText() const;
    [[nodiscard]] DbErrorInfo GetLastErrorInfo() const { return error_; }
    void SetDropTemporaryParams(int flag) { dropTemporary_ = flag; }

    // Rewrites ":name" references of bound names to "?" and returns the names in text order.
    [[nodiscard]] static std::vector<std::string> RewriteParameters(std::string& sql, const CDbParams& params);
    // Rewrites the one construct PostgreSQL cannot parse, "select top N", when the connected
    // server is PostgreSQL; returns the text unchanged otherwise.
    [[nodiscard]] std::string AdaptSql(const std::string& sql) const;
    // Name of the connected server's product (SQL_DBMS_NAME), "" when closed.
    [[nodiscard]] const std::string& GetDbmsName() const { return dbmsName_; }

    // Used by the statement and recordset code of the library.
    [[nodiscard]] DbConnectionHandle* Handle() { return dbc_.get(); }
    // Records the diagnostics of a failed ODBC call (handle type and handle as ODBC takes
    // them), writes the error record and, for a broken link, closes the connection.
    void CollectErrors(short handleType, void* handle);
    // Same, for a failure detected by the library itself (no ODBC diagnostics).
    void SetError(int nativeError, const std::string& message);
    void ResetError();

    // Connection-failure handling: a broken link is logged and closes the connection.
    void HandleConnectionFailure();

private:
    [[nodiscard]] int EndTransaction(bool commit);

    std::string server_, database_, user_, password_;
    int reopening_ = 0;
    int dropTemporary_ = 1;
    DbErrorInfo error_;
    int open_ = 0;
    std::unique_ptr<CDbParams> params_;
    std::unique_ptr<DbConnectionHandle> dbc_;
    std::string dbmsName_;
    std::string driverName_;
    bool serverCodes_ = false;
    bool inTransaction_ = false;
};
