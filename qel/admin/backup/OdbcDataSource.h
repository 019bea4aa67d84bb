#pragma once

#include <optional>
#include <string>

// Where an ODBC data source of odbc.ini (or ~/.odbc.ini) leads: its server, port, database
// and user, as the driver reads them. Empty values were not set in the data source.
struct OdbcDataSource {
    std::string server;
    std::string port;
    std::string database;
    std::string user;
};

// The data source of that name, or nothing when no data source has it (the name is then a
// host). The same lookup the database connection makes before it connects.
[[nodiscard]] std::optional<OdbcDataSource> FindOdbcDataSource(const std::string& name);
