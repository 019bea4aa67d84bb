/*
 * Wraps one ODBC connection. Open picks a data source or host driver, builds the connection string
 * and connects with a login timeout, then reads the server's product name to decide how native
 * error codes are numbered. Execute turns ":name" references into placeholders, binds them from
 * the shared parameter buffer, runs the text, which is adapted for PostgreSQL, and reads output
 * parameters back. Failed ODBC calls go through CollectErrors, which records and logs the error,
 * and then HandleConnectionFailure, which closes the connection when the link is broken.
 */
#include "common/db/DbConnection.h"

#include "common/base/PointDecimalScope.h"
#include "common/db/DbLibrary.h"
#include "common/db/DriverDialect.h"
#include "common/db/OdbcHandles.h"
#include "common/db/WideText.h"

#include <algorithm>
#include <cstdio>

using namespace tarvo::db;

namespace {

constexpr const char* kNotOpen = "Conexiunea nu este deschisa.";

}  // namespace

CDbConnection::CDbConnection() = default;

CDbConnection::~CDbConnection()
{
    Close();
}

void CDbConnection::ResetError()
{
    // The -1 codes mean "nothing recorded", and GetErrorText returns "" for them.
    error_ = DbErrorInfo{-1, -1, -1, {}, {}, {}};
}

// Only the code and the message change here. sqlState, source, state and severity keep their
// earlier values.
void CDbConnection::SetError(int nativeError, const std::string& message)
{
    error_.nativeError = nativeError;
    error_.message = message;
}

int CDbConnection::Open(const std::string& user, const std::string& password, const std::string& server,
    const std::string& database)
{
    // A failed login must never show the error of an earlier call.
    ResetError();
    if (open_)
        Close();
    // open_ is cleared before any step can fail, so a failed Open leaves IsOpen at 0.
    open_ = 0;
    const PointDecimalScope pointDecimals;
    // The buffer is made once and kept across Close and Open, so the pointer from GetParams stays
    // the same.
    if (!params_)
        params_ = std::make_unique<CDbParams>();

    dbc_ = std::make_unique<DbConnectionHandle>();
    if (!dbc_->valid()) {
        SetError(0, "ODBC driver manager unavailable");
        dbc_.reset();
        return 0;
    }
    ConnectionTarget target{user, password, server, database, false, {}};
    // When server names a data source, its driver name is filled in; otherwise the host driver is
    // used.
    target.serverIsDataSource = FindDataSource(server, &target.driverName);
    if (!target.serverIsDataSource)
        target.driverName = HostDriverName();
    driverName_ = target.driverName;
    // This first guess from the driver name is overridden below by the product name, unless that
    // name is of kind Other.
    serverCodes_ = DriverSpeaksSqlServer(driverName_);

    std::string text;
    if (!BuildConnectionString(target, text)) {
        SetError(0, "Caractere nepermise in datele de conectare.");
        dbc_.reset();
        return 0;
    }
    std::u16string cs = ToUtf16(text);
    // Login timeout of 30 seconds. ODBC takes the integer in the pointer argument.
    SQLSetConnectAttrW(dbc_->get(), SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(30), 0);
    const SQLRETURN rc = SQLDriverConnectW(dbc_->get(), nullptr, Wide(cs), static_cast<SQLSMALLINT>(cs.size()),
        nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) {
        CollectErrors(SQL_HANDLE_DBC, dbc_->get());
        dbc_.reset();
        return 0;
    }
    dbc_->MarkConnected();

    SQLWCHAR name[256] = {};
    SQLSMALLINT length = 0;
    dbmsName_.clear();
    // SQLGetInfoW reports bytes, so the length is divided into characters and capped at 255 to
    // stay inside the buffer. For example, 20 bytes become 10 characters.
    if (SQL_SUCCEEDED(SQLGetInfoW(dbc_->get(), SQL_DBMS_NAME, name, sizeof name, &length)))
        dbmsName_ = ToUtf8(reinterpret_cast<const char16_t*>(name),
            std::min<size_t>(static_cast<size_t>(length) / sizeof(SQLWCHAR), 255));
    const DbmsKind kind = KindFromDbmsName(dbmsName_);
    if (kind != DbmsKind::Other)
        serverCodes_ = kind == DbmsKind::SqlServer;

    // The login values are stored only after a successful connection, so Reopen uses the last
    // values that worked.
    server_ = server;
    database_ = database;
    user_ = user;
    password_ = password;
    open_ = 1;
    return 1;
}

void CDbConnection::Close()
{
    // The buffer stays with the object: callers still hold it when a failure closed the link.
    if (params_ && !reopening_)
        params_->Clear();
    // Without dbc_, Execute and the transaction calls fail with kNotOpen.
    dbc_.reset();
    open_ = 0;
    inTransaction_ = false;
    dbmsName_.clear();
}

int CDbConnection::Reopen()
{
    // reopening_ makes Close keep the parameter values for the new connection.
    reopening_ = 1;
    Close();
    const int result = Open(user_, password_, server_, database_);
    reopening_ = 0;
    return result;
}

// A name runs from ':' to the next space, comma, ')', '=', tab, CR or LF, or to the end of the
// text. Only names the buffer holds are replaced. "a=:id or b=:id)" becomes "a=? or b=?)" and
// returns {"id","id"}, so a repeated name is listed once per use.
std::vector<std::string> CDbConnection::RewriteParameters(std::string& sql, const CDbParams& params)
{
    std::vector<std::string> order;
    size_t pos = 0;
    while ((pos = sql.find(':', pos)) != std::string::npos) {
        const size_t start = pos + 1;
        const size_t end = sql.find_first_of(" ,)=\t\r\n", start);
        std::string name = sql.substr(start, end == std::string::npos ? std::string::npos : end - start);
        while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
            name.pop_back();
        if (!name.empty() && params.HasParam(name)) {
            order.push_back(name);
            sql.replace(pos, name.size() + 1, "?");
        }
        ++pos;
    }
    return order;
}

std::string CDbConnection::AdaptSql(const std::string& sql) const
{
    return KindFromDbmsName(dbmsName_) == DbmsKind::PostgreSql ? RewriteSelectTop(sql) : sql;
}

void CDbConnection::CollectErrors(short handleType, void* handle)
{
    // When a diagnostic is present, every field is overwritten. The log line is written even when
    // none is present, using the values already stored, e.g. "(src) msg( cod 229 ; state: 0 )".
    const Diagnostic d = ReadDiagnostic(handleType, handle);
    if (d.present) {
        error_.message = CleanMessage(d.message);
        error_.sqlState = d.sqlState;
        error_.nativeError = MapNativeError(d.sqlState, d.native, error_.message, serverCodes_);
        error_.state = 0;
        error_.severity = 0;
        error_.source = driverName_;
    }
    char codes[64];
    std::snprintf(codes, sizeof codes, "( cod %d ; state: %d )", error_.nativeError, error_.state);
    WriteErrorLog(this, "(" + error_.source + ") " + error_.message + codes);
}

void CDbConnection::HandleConnectionFailure()
{
    // A broken link is recognised by the exact message "Connection failure" or by code 11 or
    // 10054. Closing makes later calls fail with kNotOpen until Open or Reopen.
    if (error_.message == "Connection failure" || error_.nativeError == 11 || error_.nativeError == 10054) {
        WriteErrorLog(this, "Conexiunea asta este busita, " + error_.message);
        Close();
    }
}

int CDbConnection::Execute(std::string& sql, std::unique_ptr<DbStatement>* rowset, long long* rowsAffected)
{
    ResetError();
    if (!open_ || !dbc_) {
        SetError(0, kNotOpen);
        return 0;
    }
    // The driver writes parameters and reads outputs with the thread's LC_NUMERIC.
    const PointDecimalScope pointDecimals;
    // Rewriting comes first, so that order matches the placeholder positions that BindParameters
    // fills.
    const std::vector<std::string> order = RewriteParameters(sql, *params_);
    auto stmt = std::make_unique<DbStatement>(*dbc_);
    // Statement setup failures are recorded with SetError and are not logged or checked for a
    // broken link.
    if (!stmt->valid()) {
        const Diagnostic d = ReadDiagnostic(SQL_HANDLE_DBC, dbc_->get());
        SetError(d.present ? MapNativeError(d.sqlState, d.native, d.message, serverCodes_) : 0, CleanMessage(d.message));
        return 0;
    }
    if (!order.empty() && !params_->BindParameters(stmt->get(), order)) {
        const Diagnostic d = ReadDiagnostic(SQL_HANDLE_STMT, stmt->get());
        SetError(d.present ? MapNativeError(d.sqlState, d.native, d.message, serverCodes_) : 0, CleanMessage(d.message));
        return 0;
    }
    std::u16string text = ToUtf16(AdaptSql(sql));
    SQLRETURN rc = SQLExecDirectW(stmt->get(), Wide(text), static_cast<SQLINTEGER>(text.size()));
    // SQL_NO_DATA counts as success.
    if (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO && rc != SQL_NO_DATA) {
        CollectErrors(SQL_HANDLE_STMT, stmt->get());
        HandleConnectionFailure();
        return 0;
    }
    if (rowset) {
        // Outputs are read before the statement is handed over. SQL_RESET_PARAMS then unbinds the
        // parameters, so the statement no longer refers to the buffer.
        params_->ReadOutputs(order);
        SQLFreeStmt(stmt->get(), SQL_RESET_PARAMS);
        *rowset = std::move(stmt);
    } else {
        SQLLEN count = 0;
        // rowsAffected is written only when SQLRowCount succeeds, and it counts only the first
        // result.
        if (rowsAffected && SQL_SUCCEEDED(SQLRowCount(stmt->get(), &count)))
            *rowsAffected = count;
        // Output parameters of a SQL Server procedure arrive after its last result.
        while ((rc = SQLMoreResults(stmt->get())) == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO) {
        }
        // The drain ends normally on SQL_NO_DATA; only SQL_ERROR fails the call.
        if (rc == SQL_ERROR) {
            CollectErrors(SQL_HANDLE_STMT, stmt->get());
            HandleConnectionFailure();
            return 0;
        }
        params_->ReadOutputs(order);
    }
    if (dropTemporary_)
        params_->RemoveTemporaryInputs();
    return 1;
}

int CDbConnection::ExecuteCommand(std::string sql)
{
    // Takes the text by value, so the caller's text is not rewritten.
    return Execute(sql);
}

int CDbConnection::BeginTransaction()
{
    if (!open_ || !dbc_) {
        SetError(0, kNotOpen);
        return 0;
    }
    // Only exact SQL_SUCCESS is accepted; SQL_SUCCESS_WITH_INFO fails the call. Unlike Execute,
    // the previous error is not reset first.
    SQLRETURN rc = SQLSetConnectAttrW(dbc_->get(), SQL_ATTR_TXN_ISOLATION,
        reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(SQL_TXN_READ_COMMITTED)), 0);
    if (rc == SQL_SUCCESS)
        rc = SQLSetConnectAttrW(dbc_->get(), SQL_ATTR_AUTOCOMMIT,
            reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(SQL_AUTOCOMMIT_OFF)), 0);
    if (rc != SQL_SUCCESS) {
        CollectErrors(SQL_HANDLE_DBC, dbc_->get());
        HandleConnectionFailure();
        return 0;
    }
    inTransaction_ = true;
    return 1;
}

int CDbConnection::EndTransaction(bool commit)
{
    if (!open_ || !dbc_) {
        SetError(0, kNotOpen);
        return 0;
    }
    SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, dbc_->get(), commit ? SQL_COMMIT : SQL_ROLLBACK);
    if (rc != SQL_SUCCESS)
        CollectErrors(SQL_HANDLE_DBC, dbc_->get());
    // Autocommit is switched back on even when the commit or rollback failed, and inTransaction_
    // is cleared in both cases. The result is 1 only when both calls return SQL_SUCCESS.
    const SQLRETURN back = SQLSetConnectAttrW(dbc_->get(), SQL_ATTR_AUTOCOMMIT,
        reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(SQL_AUTOCOMMIT_ON)), 0);
    inTransaction_ = false;
    if (rc != SQL_SUCCESS) {
        HandleConnectionFailure();
        return 0;
    }
    return back == SQL_SUCCESS ? 1 : 0;
}

int CDbConnection::CommitTransaction()
{
    return EndTransaction(true);
}

int CDbConnection::RollbackTransaction()
{
    return EndTransaction(false);
}

std::string CDbConnection::GetErrorText() const
{
    // Code 0, which is set by library-side failures, and code 11 share one text. 50001 returns the
    // server message as it is, -1 returns nothing, and other codes return the code and the
    // message.
    switch (error_.nativeError) {
    case 0:
    case 11: return "Eroare de comunicatie.Conexiunea s-a intrerupt.";
    case 229: return "Nu aveţi drepturi suficiente pentru a executa această operaţie.";
    case 18456: return "Nu aveţi drepturi suficiente pentru a accesa aplicatia.";
    case 50001: return error_.message;
    case -1: return {};
    default: return GetErrorCodeText();
    }
}

std::string CDbConnection::GetErrorCodeText() const
{
    return "Eroare: cod=" + std::to_string(error_.nativeError) + " ," + error_.message;
}
