#pragma once

#include <optional>
#include <string>
#include <vector>

#include <sql.h>
#include <sqlext.h>

namespace tarvo::test {

// One value bound to a "?" of a statement, as the program's data layer binds them.
struct OdbcParam {
    enum class Kind {
        Int, Text, Double, Date, Bytes, Null, NullText, NullDate, NullBool, IntInOut, IntOut,
        TextOut
    };
    Kind kind = Kind::Null;
    long long number = 0;
    double real = 0;
    std::string text;  // text, bytes, or a date as "YYYY-MM-DD HH:MM:SS"

    static OdbcParam Int(long long v) { return {Kind::Int, v, 0, {}}; }
    static OdbcParam Text(std::string v) { return {Kind::Text, 0, 0, std::move(v)}; }
    static OdbcParam Double(double v) { return {Kind::Double, 0, v, {}}; }
    static OdbcParam Date(std::string v) { return {Kind::Date, 0, 0, std::move(v)}; }
    static OdbcParam Bytes(std::string v) { return {Kind::Bytes, 0, 0, std::move(v)}; }
    // NULLs are bound with the type of the parameter they stand for (an integer NULL reaches
    // the server typed as an integer).
    static OdbcParam Null() { return {Kind::Null, 0, 0, {}}; }
    static OdbcParam NullText() { return {Kind::NullText, 0, 0, {}}; }
    static OdbcParam NullDate() { return {Kind::NullDate, 0, 0, {}}; }
    static OdbcParam NullBool() { return {Kind::NullBool, 0, 0, {}}; }
    // An output integer bound for input and output, starting at v (the program sends 0).
    static OdbcParam IntInOut(long long v = 0) { return {Kind::IntInOut, v, 0, {}}; }
    // An output integer bound as output only.
    static OdbcParam IntOut() { return {Kind::IntOut, 0, 0, {}}; }
    static OdbcParam TextOut() { return {Kind::TextOut, 0, 0, {}}; }
};

struct OdbcResult {
    bool ok = false;
    std::string sqlState;
    std::string message;
    std::vector<std::vector<std::optional<std::string>>> rows;
    // The values of the output parameters, in parameter order (texts; integers as decimals).
    std::vector<std::string> outputs;
};

// A test's own ODBC connection through psqlODBC: runs one statement at a time with bound
// parameters and reads every row as text.
class OdbcSession {
public:
    explicit OdbcSession(const std::string& connectionString);
    ~OdbcSession();
    OdbcSession(const OdbcSession&) = delete;
    OdbcSession& operator=(const OdbcSession&) = delete;

    bool Connected() const { return connected_; }
    const std::string& ConnectError() const { return connectError_; }

    OdbcResult Run(const std::string& sql, const std::vector<OdbcParam>& params = {});

    bool Begin();
    bool Commit();
    bool Rollback();

private:
    SQLHENV env_ = SQL_NULL_HENV;
    SQLHDBC dbc_ = SQL_NULL_HDBC;
    bool connected_ = false;
    std::string connectError_;
};

}  // namespace tarvo::test
