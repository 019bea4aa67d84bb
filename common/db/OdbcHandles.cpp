/*
 * Owns the ODBC handles: one environment for the process, connection handles made on it, and
 * statement handles made on a connection. Each connection hands out a weak token backed by a
 * shared_ptr that it drops at the start of its destructor. A statement frees its handle only while
 * its token is live, because disconnecting frees the statements. ReadDiagnostic turns a handle's
 * first diagnostic record into UTF-8.
 */
#include "common/db/OdbcHandles.h"

#include "common/db/WideText.h"

#include <algorithm>

namespace tarvo::db {

namespace {

class EnvironmentHandle {
public:
    EnvironmentHandle()
    {
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_))) {
            env_ = SQL_NULL_HENV;
            return;
        }
        // The ODBC version must be set before connection handles can be allocated, so an
        // environment without it is freed.
        if (!SQL_SUCCEEDED(SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0))) {
            SQLFreeHandle(SQL_HANDLE_ENV, env_);
            env_ = SQL_NULL_HENV;
        }
    }
    ~EnvironmentHandle()
    {
        if (env_ != SQL_NULL_HENV)
            SQLFreeHandle(SQL_HANDLE_ENV, env_);
    }
    EnvironmentHandle(const EnvironmentHandle&) = delete;
    EnvironmentHandle& operator=(const EnvironmentHandle&) = delete;
    SQLHENV get() const { return env_; }

private:
    SQLHENV env_ = SQL_NULL_HENV;
};

}  // namespace

SQLHENV Environment()
{
    // Made on the first call and kept until exit; a failed construction is not retried.
    static EnvironmentHandle env;
    return env.get();
}

Diagnostic ReadDiagnostic(SQLSMALLINT handleType, SQLHANDLE handle)
{
    Diagnostic d;
    if (handle == SQL_NULL_HANDLE)
        return d;
    SQLWCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    // One call with a generous buffer: unixODBC with psqlODBC misbehaves on repeated reads.
    std::u16string message(4096, u'\0');
    const SQLRETURN rc = SQLGetDiagRecW(handleType, handle, 1, state, &native, Wide(message),
        static_cast<SQLSMALLINT>(message.size()), &length);
    if (!SQL_SUCCEEDED(rc))
        return d;
    d.present = true;
    d.sqlState = ToUtf8(reinterpret_cast<const char16_t*>(state), 5);
    d.native = native;
    // length counts the whole message and may exceed the buffer, so it is clamped, and trailing
    // null units are then dropped.
    message.resize(std::min<size_t>(static_cast<size_t>(length < 0 ? 0 : length), message.size()));
    while (!message.empty() && message.back() == u'\0')
        message.pop_back();
    d.message = ToUtf8(message);
    return d;
}

}  // namespace tarvo::db

DbConnectionHandle::DbConnectionHandle()
{
    const SQLHENV env = tarvo::db::Environment();
    if (env == SQL_NULL_HENV || !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc_)))
        dbc_ = SQL_NULL_HDBC;
    alive_ = std::make_shared<int>(0);
}

DbConnectionHandle::~DbConnectionHandle()
{
    // Expiring the token first means statements destroyed later skip freeing the handles that the
    // disconnect frees.
    alive_.reset();
    if (dbc_ == SQL_NULL_HDBC)
        return;
    // A transaction left open makes the disconnect fail: roll it back, then disconnect again.
    if (connected_ && !SQL_SUCCEEDED(SQLDisconnect(dbc_))) {
        SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_ROLLBACK);
        SQLDisconnect(dbc_);
    }
    // Freed even when the second disconnect failed.
    SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
}

DbStatement::DbStatement(DbConnectionHandle& connection)
{
    if (!connection.valid() || !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection.get(), &stmt_)))
        stmt_ = SQL_NULL_HSTMT;
    connection_ = connection.Token();
}

DbStatement::~DbStatement()
{
    if (stmt_ != SQL_NULL_HSTMT && !connection_.expired())
        SQLFreeHandle(SQL_HANDLE_STMT, stmt_);
}
