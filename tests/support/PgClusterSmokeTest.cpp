// The private cluster is reachable through unixODBC and psqlODBC over its Unix socket.
#include "PgCluster.h"

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include <memory>
#include <string>

namespace {

// Carries the handle type because SQLFreeHandle needs it alongside the handle.
struct HandleFree {
    SQLSMALLINT type;
    void operator()(SQLHANDLE h) const { SQLFreeHandle(type, h); }
};
using Handle = std::unique_ptr<void, HandleFree>;

Handle Alloc(SQLSMALLINT type, SQLHANDLE parent)
{
    SQLHANDLE h = SQL_NULL_HANDLE;
    // A failed allocation gives an empty Handle, so the ASSERT_TRUE after each Alloc stops the
    // test.
    if (!SQL_SUCCEEDED(SQLAllocHandle(type, parent, &h)))
        return Handle(nullptr, HandleFree{type});
    return Handle(h, HandleFree{type});
}

// Reads only the first diagnostic record: a five-character SQLSTATE and its message.
std::string Diagnostics(SQLSMALLINT type, SQLHANDLE h)
{
    SQLCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLCHAR text[1024] = {};
    SQLSMALLINT len = 0;
    if (SQL_SUCCEEDED(SQLGetDiagRec(type, h, 1, state, &native, text, sizeof text, &len)))
        return std::string(reinterpret_cast<char*>(state)) + " " + reinterpret_cast<char*>(text);
    return "no diagnostics";
}

TEST(PgClusterSmoke, OdbcCreatesInsertsAndReadsARow)
{
    Handle env = Alloc(SQL_HANDLE_ENV, SQL_NULL_HANDLE);
    ASSERT_TRUE(env);
    // ODBC needs the version set on the environment before a connection handle is allocated from
    // it.
    ASSERT_TRUE(SQL_SUCCEEDED(
        SQLSetEnvAttr(env.get(), SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0)));
    Handle dbc = Alloc(SQL_HANDLE_DBC, env.get());
    ASSERT_TRUE(dbc);

    const std::string cs = tarvo::test::PgCluster::Get().OdbcConnectionString();
    // SQL_DRIVER_NOPROMPT with no window handle makes the driver fail instead of asking for
    // missing fields.
    const SQLRETURN rc = SQLDriverConnect(dbc.get(), nullptr,
        reinterpret_cast<SQLCHAR*>(const_cast<char*>(cs.c_str())), SQL_NTS, nullptr, 0, nullptr,
        SQL_DRIVER_NOPROMPT);
    ASSERT_TRUE(SQL_SUCCEEDED(rc)) << Diagnostics(SQL_HANDLE_DBC, dbc.get());

    {
        // The inner scope frees the statement before SQLDisconnect; dbc and env are freed
        // afterwards, in reverse order of allocation.
        Handle stmt = Alloc(SQL_HANDLE_STMT, dbc.get());
        for (const char* sql : {"create table smoke (id int primary key, name varchar(40))",
                 "insert into smoke values (7, 'stejar')"}) {
            ASSERT_TRUE(SQL_SUCCEEDED(SQLExecDirect(stmt.get(),
                reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql)), SQL_NTS)))
                << sql << ": " << Diagnostics(SQL_HANDLE_STMT, stmt.get());
            // One statement handle runs all three statements; closing the cursor lets the same
            // handle run the next one.
            SQLFreeStmt(stmt.get(), SQL_CLOSE);
        }

        const char* select = "select id, name from smoke";
        ASSERT_TRUE(SQL_SUCCEEDED(
            SQLExecDirect(stmt.get(), reinterpret_cast<SQLCHAR*>(const_cast<char*>(select)), SQL_NTS)));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLFetch(stmt.get())));
        SQLINTEGER id = 0;
        SQLLEN ind = 0;
        char name[64] = {};
        ASSERT_TRUE(SQL_SUCCEEDED(SQLGetData(stmt.get(), 1, SQL_C_SLONG, &id, 0, &ind)));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLGetData(stmt.get(), 2, SQL_C_CHAR, name, sizeof name, &ind)));
        EXPECT_EQ(id, 7);
        EXPECT_STREQ(name, "stejar");
        // SQL_NO_DATA on the second fetch shows the table holds exactly the one inserted row.
        EXPECT_EQ(SQLFetch(stmt.get()), SQL_NO_DATA);
    }
    SQLDisconnect(dbc.get());
}

}  // namespace
