#pragma once

#include <string>

// Everything that differs between the database drivers: connection strings, the one SQL
// rewrite PostgreSQL needs, and the mapping of errors to the SQL Server codes the system
// tells apart. psqlODBC (PostgreSQL) and FreeTDS (SQL Server) are the drivers in use.
namespace tarvo::db {

enum class DbmsKind { PostgreSql, SqlServer, Other };

[[nodiscard]] DbmsKind KindFromDbmsName(const std::string& dbmsName);
// True for a driver whose native error codes are SQL Server's (FreeTDS, Microsoft's driver).
[[nodiscard]] bool DriverSpeaksSqlServer(const std::string& driverName);

// The driver for host connections: TARVO_ODBC_DRIVER, else psqlODBC's Unicode driver.
[[nodiscard]] std::string HostDriverName();
// True when an ODBC data source of that name is configured (odbc.ini, ~/.odbc.ini); its
// driver's name goes to driverName.
[[nodiscard]] bool FindDataSource(const std::string& name, std::string* driverName);

// A connection-string value in braces, with "}" doubled, so no value can add attributes.
[[nodiscard]] std::string QuoteValue(const std::string& value);

struct ConnectionTarget {
    std::string user, password, server, database;
    bool serverIsDataSource = false;
    std::string driverName;  // the host driver, or the data source's driver
};
// An empty user asks for the driver's integrated login (psqlODBC: no credentials, so libpq's
// peer or trust login; SQL Server drivers: Trusted_Connection). Every value is written so that
// it cannot add attributes: in braces with "}" doubled where the driver reads them (SQL Server
// drivers; psqlODBC only for the password). False, with nothing written, when a value holds
// ";", "{" or "}" where the driver takes values as they stand.
[[nodiscard]] bool BuildConnectionString(const ConnectionTarget& target, std::string& out);

// "select top N ..." (at the start of the text) -> "select ... limit N"; other texts unchanged.
[[nodiscard]] std::string RewriteSelectTop(const std::string& sql);

// The SQL Server native code for a diagnostic. With serverCodes the driver's own native code
// already is one; otherwise the SQLSTATE (and, for failed logins, the text) decides.
[[nodiscard]] int MapNativeError(const std::string& sqlState, int driverNative, const std::string& message,
    bool serverCodes);
// The server's message without the driver manager's and driver's decorations.
[[nodiscard]] std::string CleanMessage(const std::string& message);

}  // namespace tarvo::db
