#pragma once

#include <string>

namespace tarvo::test {

// A private PostgreSQL cluster for one test binary: created in a temporary folder when the
// binary starts, reached only through its Unix socket, removed when the binary ends (also
// when a test fails or the run is interrupted). Clusters left behind by a crashed run are
// swept at the next start.
class PgCluster {
public:
    // The running cluster of this test binary (started by the test main before any test).
    static PgCluster& Get();

    PgCluster();
    ~PgCluster();
    PgCluster(const PgCluster&) = delete;
    PgCluster& operator=(const PgCluster&) = delete;

    void Start();
    void Remove() noexcept;

    // Folder of the Unix socket; psqlODBC and libpq take it as the server name.
    const std::string& SocketDir() const { return dir_; }

    // The database every test binary gets at start.
    static constexpr const char* kTestDatabase = "tarvo_test";

    // ODBC connection string for the superuser "postgres" (trust over the socket).
    std::string OdbcConnectionString(const std::string& database = kTestDatabase) const;

    // Runs SQL through psql as the superuser; throws std::runtime_error with psql's output
    // when it fails. Returns what psql printed (unaligned, tuples only).
    std::string Psql(const std::string& database, const std::string& sql) const;
    // Runs a SQL script file through psql (stops at the first error).
    void PsqlFile(const std::string& database, const std::string& path) const;

    void CreateDatabase(const std::string& name) const;
    void DropDatabase(const std::string& name) const;

    // The ODBC driver that reaches PostgreSQL (TARVO_ODBC_DRIVER, else psqlODBC's Unicode driver).
    static std::string OdbcDriver();
    // Root of the source tree (scripts/, db/).
    static std::string SourceDir();

private:
    std::string RunPsql(const std::string& database, const std::string& args) const;

    std::string dir_;
};

}  // namespace tarvo::test
