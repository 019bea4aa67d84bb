/*
 * Reads the server, port, database and user of a named ODBC data source from odbc.ini, trying
 * several key spellings for each value.
 */
#include "qel/admin/backup/OdbcDataSource.h"

#include "common/db/DriverDialect.h"

#include <odbcinst.h>

#include <array>
#include <initializer_list>

namespace {

// The first of the keys that the data source sets; drivers accept more than one spelling.
std::string ReadValue(const std::string& name, std::initializer_list<const char*> keys)
{
    std::array<char, 1024> buffer{};
    for (const char* key : keys) {
        // The empty default makes an unset key read as length 0, so the next spelling is tried.
        const int length = SQLGetPrivateProfileString(name.c_str(), key, "", buffer.data(),
                                                      static_cast<int>(buffer.size()), "odbc.ini");
        if (length > 0)
            return std::string(buffer.data(), static_cast<std::size_t>(length));
    }
    return {};
}

}  // namespace

std::optional<OdbcDataSource> FindOdbcDataSource(const std::string& name)
{
    if (!tarvo::db::FindDataSource(name, nullptr))
        return std::nullopt;
    OdbcDataSource source;
    // Earlier keys win: a source that sets both Servername and Server yields Servername.
    source.server = ReadValue(name, {"Servername", "Server"});
    source.port = ReadValue(name, {"Port"});
    source.database = ReadValue(name, {"Database"});
    source.user = ReadValue(name, {"Username", "UID", "User"});
    return source;
}
