#include "common/db/DriverDialect.h"

#include "common/db/OdbcHandles.h"
#include "common/db/WideText.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace tarvo::db {

namespace {

std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool StartsWith(const std::string& s, const std::string& prefix)
{
    return s.compare(0, prefix.size(), prefix) == 0;
}

std::string Trim(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

bool IsLoginFailureText(const std::string& lower)
{
    return lower.find("authentication failed") != std::string::npos ||
           lower.find("no password supplied") != std::string::npos ||
           (lower.find("role \"") != std::string::npos && lower.find("does not exist") != std::string::npos);
}

// PostgreSQL SQLSTATEs that the system's messages tell apart, as SQL Server native codes.
struct StateCode {
    const char* state;
    int code;
};
constexpr StateCode kStateCodes[] = {
    {"42501", 229},    // permission denied
    {"28000", 18456},  // invalid authorisation
    {"28P01", 18456},  // wrong password
    {"P0001", 50001},  // raised by our own functions
    {"57P01", 10054},  // server ended the session (administrator, shutdown)
    {"57P02", 10054},
    {"57P03", 10054},
    {"23505", 2627},   // unique key
    {"23503", 547},    // foreign key
    {"23502", 515},    // NULL into a NOT NULL column
    {"42P01", 208},    // unknown table or view
    {"42883", 2812},   // unknown function (procedure)
    {"42703", 207},    // unknown column
    {"22012", 8134},   // division by zero
    {"40P01", 1205},   // deadlock
};

}  // namespace

DbmsKind KindFromDbmsName(const std::string& dbmsName)
{
    const std::string lower = Lower(dbmsName);
    if (lower.find("postgres") != std::string::npos)
        return DbmsKind::PostgreSql;
    if (lower.find("sql server") != std::string::npos)
        return DbmsKind::SqlServer;
    return DbmsKind::Other;
}

bool DriverSpeaksSqlServer(const std::string& driverName)
{
    const std::string lower = Lower(driverName);
    return lower.find("tds") != std::string::npos || lower.find("sql server") != std::string::npos;
}

std::string HostDriverName()
{
    const char* env = std::getenv("TARVO_ODBC_DRIVER");
    return env && *env ? env : "PostgreSQL Unicode";
}

bool FindDataSource(const std::string& name, std::string* driverName)
{
    const SQLHENV env = Environment();
    if (env == SQL_NULL_HENV || name.empty())
        return false;
    SQLWCHAR dsn[SQL_MAX_DSN_LENGTH + 1];
    SQLWCHAR description[512];
    SQLSMALLINT dsnLength = 0, descriptionLength = 0;
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    bool found = false;
    // Walk the whole list so the next walk starts from its beginning again.
    while (SQL_SUCCEEDED(SQLDataSourcesW(env, direction, dsn, SQL_MAX_DSN_LENGTH + 1, &dsnLength, description,
        512, &descriptionLength))) {
        direction = SQL_FETCH_NEXT;
        if (found)
            continue;
        const std::string dsnName = ToUtf8(reinterpret_cast<const char16_t*>(dsn),
            static_cast<size_t>(std::min<SQLSMALLINT>(dsnLength, SQL_MAX_DSN_LENGTH)));
        if (Lower(dsnName) == Lower(name)) {
            found = true;
            if (driverName)
                *driverName = ToUtf8(reinterpret_cast<const char16_t*>(description),
                    static_cast<size_t>(std::min<SQLSMALLINT>(descriptionLength, 511)));
        }
    }
    return found;
}

std::string QuoteValue(const std::string& value)
{
    std::string out = "{";
    for (char c : value) {
        out += c;
        if (c == '}')
            out += '}';
    }
    return out + "}";
}

bool BuildConnectionString(const ConnectionTarget& t, std::string& out)
{
    const bool sqlServer = DriverSpeaksSqlServer(t.driverName);
    bool safe = true;
    // psqlODBC keeps braces as part of the value (but for the password), so plain values
    // must not hold the characters that would end or open one.
    auto plain = [&](const std::string& value) {
        if (sqlServer)
            return QuoteValue(value);
        if (value.find_first_of(";{}") != std::string::npos)
            safe = false;
        return value;
    };
    std::string cs = t.serverIsDataSource ? "DSN=" + plain(t.server) + ";"
                                          : "Driver=" + QuoteValue(t.driverName) + ";Server=" + plain(t.server) + ";";
    if (!t.database.empty())
        cs += "Database=" + plain(t.database) + ";";
    if (!t.user.empty())
        cs += "UID=" + plain(t.user) + ";PWD=" + QuoteValue(t.password) + ";";
    else if (sqlServer)
        cs += "Trusted_Connection=Yes;";
    // psqlODBC describes varchar above 255 characters as a long text and "text" as 8190
    // characters; these make it report the declared size, and 0 (unlimited) for "text", so
    // that only texts longer than 8192 characters are long columns.
    // Debian's psqlODBC entry turns the communication log on, which writes every statement
    // into /tmp: off for our connections.
    if (!sqlServer)
        cs += "MaxVarcharSize=8192;MaxLongVarcharSize=0;CommLog=0;Debug=0;";
    if (!safe)
        return false;
    out = cs;
    return true;
}

std::string RewriteSelectTop(const std::string& sql)
{
    const std::string lower = Lower(sql);
    size_t p = lower.find_first_not_of(" \t\r\n");
    if (p == std::string::npos || lower.compare(p, 6, "select") != 0)
        return sql;
    const size_t afterSelect = p + 6;
    size_t q = lower.find_first_not_of(" \t\r\n", afterSelect);
    if (q == afterSelect || q == std::string::npos || lower.compare(q, 3, "top") != 0)
        return sql;
    size_t r = q + 3;
    const size_t digitsStart = lower.find_first_not_of(" \t\r\n(", r);
    if (digitsStart == r || digitsStart == std::string::npos || !std::isdigit(static_cast<unsigned char>(lower[digitsStart])))
        return sql;
    size_t digitsEnd = digitsStart;
    while (digitsEnd < lower.size() && std::isdigit(static_cast<unsigned char>(lower[digitsEnd])))
        ++digitsEnd;
    const std::string count = sql.substr(digitsStart, digitsEnd - digitsStart);
    size_t end = digitsEnd;
    if (lower.find('(', r) < digitsStart) {
        end = lower.find_first_not_of(" \t\r\n", end);
        if (end == std::string::npos || lower[end] != ')')
            return sql;
        ++end;
    }
    if (end < lower.size() && !std::isspace(static_cast<unsigned char>(lower[end])))
        return sql;
    std::string body = sql.substr(0, afterSelect) + sql.substr(end);
    // The limit goes before a closing semicolon and trailing white space.
    size_t tail = body.find_last_not_of(" \t\r\n;");
    const std::string suffix = tail == std::string::npos ? "" : body.substr(tail + 1);
    body.erase(tail == std::string::npos ? 0 : tail + 1);
    return body + " limit " + count + suffix;
}

int MapNativeError(const std::string& sqlState, int driverNative, const std::string& message, bool serverCodes)
{
    // A broken link counts as one whatever number the driver gives it.
    if (serverCodes)
        return StartsWith(sqlState, "08") && driverNative != 18456 ? 10054 : driverNative;
    for (const StateCode& sc : kStateCodes)
        if (sqlState == sc.state)
            return sc.code;
    if (StartsWith(sqlState, "08")) {
        // libpq reports a refused login as a failed connection; its text tells them apart.
        return IsLoginFailureText(Lower(message)) ? 18456 : 10054;
    }
    return driverNative;
}

std::string CleanMessage(const std::string& message)
{
    std::string m = Trim(message);
    // "[unixODBC][psqlODBC]..." prefixes of the driver manager and the drivers.
    while (!m.empty() && m[0] == '[') {
        const size_t close = m.find(']');
        if (close == std::string::npos)
            break;
        m = Trim(m.substr(close + 1));
    }
    // libpq's "connection to server on socket ... failed: " before the server's words.
    if (StartsWith(m, "connection to server ")) {
        const size_t failed = m.find(" failed: ");
        if (failed != std::string::npos)
            m = Trim(m.substr(failed + 9));
    }
    for (const char* prefix : {"ERROR:", "FATAL:", "PANIC:"}) {
        if (StartsWith(m, prefix)) {
            m = Trim(m.substr(std::char_traits<char>::length(prefix)));
            break;
        }
    }
    // psqlODBC appends ";\n" and its own remark ("Error while executing the query").
    const size_t remark = m.rfind(";\n");
    if (remark != std::string::npos && m.find('\n', remark + 2) == std::string::npos)
        m = Trim(m.substr(0, remark));
    return m;
}

}  // namespace tarvo::db
