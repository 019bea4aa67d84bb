/*
 * Wraps one ODBC connection for the tests: the constructor allocates an environment set to ODBC 3
 * and a connection handle and connects without prompting, and the destructor disconnects and frees
 * them. Run allocates a fresh statement per call, binds each parameter into buffers that live
 * until the call returns, executes the text directly, reads every row as text and then collects
 * the output parameters. Begin switches autocommit off; Commit or Rollback ends that transaction
 * and switches autocommit back on, so each Begin needs one of them before the session works
 * without a transaction again.
 */
#include "OdbcSession.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace tarvo::test {

namespace {

// Reads only the first diagnostic record of the handle; when there is none, state and message keep
// what they held, which for a fresh result is empty.
void ReadDiag(SQLSMALLINT type, SQLHANDLE handle, std::string& state, std::string& message)
{
    // Five SQLSTATE characters plus the terminating zero.
    SQLCHAR sqlState[6] = {};
    SQLCHAR text[2048] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    if (SQLGetDiagRec(type, handle, 1, sqlState, &native, text, sizeof text, &length) ==
        SQL_SUCCESS) {
        state = reinterpret_cast<char*>(sqlState);
        message = reinterpret_cast<char*>(text);
    }
}

// Reads "YYYY-MM-DD HH:MM:SS": "2026-11-03 00:00:00" gives year 2026, month 11, day 3 and a zero
// time; a field sscanf cannot read stays 0, and the fraction is always 0.
SQL_TIMESTAMP_STRUCT ParseTimestamp(const std::string& text)
{
    SQL_TIMESTAMP_STRUCT ts{};
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s);
    ts.year = static_cast<SQLSMALLINT>(y);
    ts.month = static_cast<SQLUSMALLINT>(mo);
    ts.day = static_cast<SQLUSMALLINT>(d);
    ts.hour = static_cast<SQLUSMALLINT>(h);
    ts.minute = static_cast<SQLUSMALLINT>(mi);
    ts.second = static_cast<SQLUSMALLINT>(s);
    return ts;
}

// Lets a unique_ptr free the statement handle on every return path of Run, including the early
// return after a failed execution.
struct StatementCloser {
    void operator()(SQLHSTMT stmt) const noexcept { SQLFreeHandle(SQL_HANDLE_STMT, stmt); }
};
using StatementHandle = std::unique_ptr<std::remove_pointer_t<SQLHSTMT>, StatementCloser>;

// The buffers of one bound parameter; they must outlive the execution.
struct Bound {
    // Each parameter kind uses only the member that matches its C type; the rest stay unused.
    SQLINTEGER integer = 0;
    double real = 0;
    SQL_TIMESTAMP_STRUCT timestamp{};
    // Holds the TextOut, Bytes and NullText data.
    std::string buffer;
    // UTF-16 copy of a Text value, including a terminating zero.
    std::u16string wide;
    // Length or NULL marker that the driver reads at execution and, for output parameters, may
    // write back.
    SQLLEN indicator = 0;
};

}  // namespace

// On any failure the session stays unconnected; ConnectError() holds a driver message only when
// SQLDriverConnect itself failed, not when a handle could not be allocated.
OdbcSession::OdbcSession(const std::string& connectionString)
{
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_)))
        return;
    SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc_)))
        return;
    // Copied because SQLDriverConnect takes a non-const SQLCHAR pointer.
    std::string in = connectionString;
    const SQLRETURN rc =
        SQLDriverConnect(dbc_, nullptr, reinterpret_cast<SQLCHAR*>(in.data()), SQL_NTS, nullptr,
                         0, nullptr, SQL_DRIVER_NOPROMPT);
    connected_ = SQL_SUCCEEDED(rc);
    if (!connected_) {
        std::string state;
        ReadDiag(SQL_HANDLE_DBC, dbc_, state, connectError_);
    }
}

// Frees the handles in reverse order of allocation and skips any the constructor never got.
OdbcSession::~OdbcSession()
{
    if (connected_)
        SQLDisconnect(dbc_);
    if (dbc_ != SQL_NULL_HDBC)
        SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
    if (env_ != SQL_NULL_HENV)
        SQLFreeHandle(SQL_HANDLE_ENV, env_);
}

OdbcResult OdbcSession::Run(const std::string& sql, const std::vector<OdbcParam>& params)
{
    OdbcResult result;
    SQLHSTMT raw = SQL_NULL_HSTMT;
    // Without a connection or a statement handle the result has ok false, an empty SQLSTATE and
    // the message "not connected".
    if (!connected_ || !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &raw))) {
        result.message = "not connected";
        return result;
    }
    StatementHandle stmt(raw);

    // Sized once before any binding and never resized, so the addresses passed to SQLBindParameter
    // stay valid through SQLExecDirect and the output reads below.
    std::vector<Bound> bound(params.size());
    for (size_t i = 0; i < params.size(); ++i) {
        const OdbcParam& p = params[i];
        Bound& b = bound[i];
        // ODBC numbers parameters from 1.
        const auto number = static_cast<SQLUSMALLINT>(i + 1);
        using K = OdbcParam::Kind;
        switch (p.kind) {
        case K::Int:
        case K::IntInOut:
        case K::IntOut:
            // The three integer kinds share one 32-bit buffer; the direction is input, output
            // only, or input and output, and after execution the driver leaves output values in
            // b.integer.
            b.integer = static_cast<SQLINTEGER>(p.number);
            SQLBindParameter(stmt.get(), number,
                             p.kind == K::Int      ? SQL_PARAM_INPUT
                             : p.kind == K::IntOut ? SQL_PARAM_OUTPUT
                                                   : SQL_PARAM_INPUT_OUTPUT,
                             SQL_C_SLONG, SQL_INTEGER, 0, 0, &b.integer, 0, &b.indicator);
            break;
        case K::Double:
            b.real = p.real;
            SQLBindParameter(stmt.get(), number, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0,
                             &b.real, 0, &b.indicator);
            break;
        case K::Date:
            b.timestamp = ParseTimestamp(p.text);
            SQLBindParameter(stmt.get(), number, SQL_PARAM_INPUT, SQL_C_TYPE_TIMESTAMP,
                             SQL_TYPE_TIMESTAMP, 19, 0, &b.timestamp, sizeof b.timestamp,
                             &b.indicator);
            break;
        case K::Text:
            // As the program's data layer binds texts: UTF-16 (the tests' texts are ASCII).
            b.wide.assign(p.text.begin(), p.text.end());
            b.wide.push_back(u'\0');
            // The indicator counts bytes without the terminator: "SVAA" gives 8 while the buffer
            // length passed is 10; an empty text binds a column size of 1 instead of 0, with an
            // indicator of 0.
            b.indicator = static_cast<SQLLEN>(p.text.size() * sizeof(char16_t));
            SQLBindParameter(stmt.get(), number, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR,
                             std::max<size_t>(p.text.size(), 1), 0, b.wide.data(),
                             static_cast<SQLLEN>(b.wide.size() * sizeof(char16_t)),
                             &b.indicator);
            break;
        case K::TextOut:
            // 256 zero bytes; SQL_NTS makes the input value an empty string, and a column size of
            // 255 leaves room for the terminator after the output.
            b.buffer.assign(256, '\0');
            b.indicator = SQL_NTS;
            SQLBindParameter(stmt.get(), number, SQL_PARAM_INPUT_OUTPUT, SQL_C_CHAR, SQL_VARCHAR,
                             255, 0, b.buffer.data(), static_cast<SQLLEN>(b.buffer.size()),
                             &b.indicator);
            break;
        case K::Bytes:
            // The indicator gives the exact byte count, so zero bytes inside the value are sent as
            // well.
            b.buffer = p.text;
            b.indicator = static_cast<SQLLEN>(p.text.size());
            SQLBindParameter(stmt.get(), number, SQL_PARAM_INPUT, SQL_C_BINARY,
                             SQL_LONGVARBINARY, p.text.size(), 0, b.buffer.data(),
                             static_cast<SQLLEN>(b.buffer.size()), &b.indicator);
            break;
        case K::NullText:
            // A one-byte buffer is still bound, but with SQL_NULL_DATA its content is not sent.
            b.buffer.assign(1, '\0');
            b.indicator = SQL_NULL_DATA;
            SQLBindParameter(stmt.get(), number, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 1, 0,
                             b.buffer.data(), 1, &b.indicator);
            break;
        case K::NullDate:
            // Each NULL kind binds the C and SQL types of the value it stands for, here a
            // timestamp.
            b.indicator = SQL_NULL_DATA;
            SQLBindParameter(stmt.get(), number, SQL_PARAM_INPUT, SQL_C_TYPE_TIMESTAMP,
                             SQL_TYPE_TIMESTAMP, 19, 0, &b.timestamp, sizeof b.timestamp,
                             &b.indicator);
            break;
        case K::NullBool:
            b.indicator = SQL_NULL_DATA;
            SQLBindParameter(stmt.get(), number, SQL_PARAM_INPUT, SQL_C_BIT, SQL_BIT, 0, 0,
                             &b.integer, 0, &b.indicator);
            break;
        case K::Null:
            b.indicator = SQL_NULL_DATA;
            SQLBindParameter(stmt.get(), number, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0,
                             &b.integer, 0, &b.indicator);
            break;
        }
    }

    // Copied because SQLExecDirect takes a non-const SQLCHAR pointer.
    std::string text = sql;
    const SQLRETURN rc =
        SQLExecDirect(stmt.get(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS);
    // SQL_NO_DATA, which a searched update or delete returns when it touches no row, still counts
    // as success.
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) {
        ReadDiag(SQL_HANDLE_STMT, stmt.get(), result.sqlState, result.message);
        return result;
    }
    result.ok = true;

    SQLSMALLINT columns = 0;
    SQLNumResultCols(stmt.get(), &columns);
    // Statements without a result set, such as most procedure calls, skip fetching and leave rows
    // empty.
    if (columns > 0) {
        while (SQL_SUCCEEDED(SQLFetch(stmt.get()))) {
            std::vector<std::optional<std::string>> row;
            for (SQLSMALLINT c = 1; c <= columns; ++c) {
                char buf[4096];
                SQLLEN length = 0;
                // Every column is read as text, so numbers, dates and booleans come back as the
                // driver formats them.
                SQLGetData(stmt.get(), static_cast<SQLUSMALLINT>(c), SQL_C_CHAR, buf, sizeof buf,
                           &length);
                // A NULL column becomes an empty optional, which the tests print as "<NULL>".
                if (length == SQL_NULL_DATA)
                    row.emplace_back(std::nullopt);
                else
                    row.emplace_back(std::string(buf));
            }
            result.rows.push_back(std::move(row));
        }
    }
    // Output parameter values are only available once all result sets are consumed, so the
    // remaining ones are drained before the outputs are read.
    while (SQLMoreResults(stmt.get()) == SQL_SUCCESS) {
    }

    // Only the output kinds are collected, in parameter order, so outputs[0] is the first output
    // parameter wherever it sits among the inputs.
    for (size_t i = 0; i < params.size(); ++i) {
        using K = OdbcParam::Kind;
        const K kind = params[i].kind;
        if (kind == K::IntInOut || kind == K::IntOut)
            result.outputs.push_back(std::to_string(bound[i].integer));
        else if (kind == K::TextOut)
            result.outputs.push_back(bound[i].buffer.c_str());
    }
    return result;
}

bool OdbcSession::Begin()
{
    // Turning autocommit off opens the transaction that Commit or Rollback ends.
    return SQL_SUCCEEDED(SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT,
                                           reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0));
}

bool OdbcSession::Commit()
{
    // The result reflects only SQLEndTran; autocommit is switched back on whatever it returned.
    const bool ok = SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_COMMIT));
    SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON),
                      0);
    return ok;
}

bool OdbcSession::Rollback()
{
    // As in Commit, autocommit is restored even when the rollback fails.
    const bool ok = SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_ROLLBACK));
    SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON),
                      0);
    return ok;
}

}  // namespace tarvo::test
