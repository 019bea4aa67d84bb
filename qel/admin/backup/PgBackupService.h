#pragma once

#include "qel/admin/backup/BackupService.h"
#include "qel/admin/backup/OdbcDataSource.h"

#include <optional>
#include <string>
#include <vector>

// Where the PostgreSQL tools connect: host (or socket folder), port, database and user; an
// empty value leaves the tools' default.
struct PgTarget {
    std::string host;
    std::string port;
    std::string database;
    std::string user;
};

// Backups of a PostgreSQL database with the server's own tools: pg_dump in its custom format.
// A restore turns the backup into its SQL script (pg_restore) and runs it with psql in one
// transaction after dropping every schema of the database, so the database comes back exactly
// as it was backed up, whatever was added since, and a restore that fails anywhere leaves the
// database untouched. The tools are taken from TARVO_PG_BINDIR, else from the PostgreSQL 15
// package's folder. They run as child processes with an argument list (no shell); the password
// reaches them only through the child's PGPASSWORD.
class CPgBackupService : public CBackupService {
public:
    // binDir empty: TARVO_PG_BINDIR, else the package's folder.
    explicit CPgBackupService(std::string binDir = {});

    // The folder the tools are taken from.
    [[nodiscard]] const std::string& BinDir() const { return binDir_; }
    // True when pg_dump, pg_restore and psql are there and executable.
    [[nodiscard]] bool ToolsPresent() const;

    [[nodiscard]] int Backup(const BackupLogin& login, const std::string& path) override;
    [[nodiscard]] int Restore(const BackupLogin& login, const std::string& path) override;

    // The target of a login whose server may name an ODBC data source (dataSource: what the
    // data source holds; nothing when the server is a host): the data source's host and port,
    // and its database and user where the login gives none.
    [[nodiscard]] static PgTarget TargetFor(const BackupLogin& login,
                                            const std::optional<OdbcDataSource>& dataSource);

    // The arguments of the tools (without the program name).
    [[nodiscard]] static std::vector<std::string> DumpArguments(const PgTarget& target,
                                                                const std::string& path);
    // pg_restore writing the backup's SQL script to scriptPath (no connection).
    [[nodiscard]] static std::vector<std::string> ScriptArguments(const std::string& backupPath,
                                                                  const std::string& scriptPath);
    // psql running the schema drop and then the script, all in one transaction.
    [[nodiscard]] static std::vector<std::string> ApplyArguments(const PgTarget& target,
                                                                 const std::string& scriptPath);

private:
    [[nodiscard]] int Run(const std::string& tool, const std::vector<std::string>& arguments,
                          const std::string& password);
    [[nodiscard]] static PgTarget Resolve(const BackupLogin& login);

    std::string binDir_;
};
