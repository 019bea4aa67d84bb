#pragma once

// ODBC handle owners of the database library (included by its sources, and by the benchmark
// that times the driver beneath the recordset).

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <memory>
#include <string>

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "the wide ODBC calls must take UTF-16");

namespace tarvo::db {

// The one process-wide environment handle (ODBC 3), made at first use; SQL_NULL_HENV when the
// driver manager cannot make one.
SQLHENV Environment();

inline SQLWCHAR* Wide(std::u16string& text)
{
    return reinterpret_cast<SQLWCHAR*>(text.data());
}

// The first diagnostic record of a handle, read once.
struct Diagnostic {
    std::string sqlState;
    int native = 0;
    std::string message;
    bool present = false;
};
Diagnostic ReadDiagnostic(SQLSMALLINT handleType, SQLHANDLE handle);

}  // namespace tarvo::db

// A connection handle: allocated with the environment, disconnected and freed by its destructor.
class DbConnectionHandle {
public:
    DbConnectionHandle();
    ~DbConnectionHandle();
    DbConnectionHandle(const DbConnectionHandle&) = delete;
    DbConnectionHandle& operator=(const DbConnectionHandle&) = delete;

    [[nodiscard]] SQLHDBC get() const { return dbc_; }
    [[nodiscard]] bool valid() const { return dbc_ != SQL_NULL_HDBC; }
    void MarkConnected() { connected_ = true; }
    // Statements of this connection check it before freeing their handle: the driver manager
    // frees every statement handle of a connection when it disconnects.
    [[nodiscard]] std::weak_ptr<void> Token() const { return alive_; }

private:
    SQLHDBC dbc_ = SQL_NULL_HDBC;
    bool connected_ = false;
    std::shared_ptr<void> alive_;
};

// A statement handle on one connection, freed by its destructor while the connection lives.
class DbStatement {
public:
    explicit DbStatement(DbConnectionHandle& connection);
    ~DbStatement();
    DbStatement(const DbStatement&) = delete;
    DbStatement& operator=(const DbStatement&) = delete;

    [[nodiscard]] SQLHSTMT get() const { return stmt_; }
    [[nodiscard]] bool valid() const { return stmt_ != SQL_NULL_HSTMT; }
    // False once the owning connection was closed (the handle is gone with it).
    [[nodiscard]] bool ConnectionAlive() const { return !connection_.expired(); }

private:
    SQLHSTMT stmt_ = SQL_NULL_HSTMT;
    std::weak_ptr<void> connection_;
};
