#pragma once

#include "qel/admin/backup/BackupService.h"

#include <string>
#include <vector>

// Backups of a PostgreSQL database with the server's own tools: pg_dump in its custom format,
// restored with pg_restore, dropping and re-creating every object in one transaction (a failed
// restore leaves the database as it was). The tools are taken from TARVO_PG_BINDIR, else from
// the PostgreSQL 15 package's folder. They run as child processes with an argument list (no
// shell); the password reaches them only through the child's PGPASSWORD.
class CPgBackupService : public CBackupService {
public:
    // binDir empty: TARVO_PG_BINDIR, else the package's folder.
    explicit CPgBackupService(std::string binDir = {});

    // The folder the tools are taken from.
    [[nodiscard]] const std::string& BinDir() const { return binDir_; }
    // True when both tools are there and executable.
    [[nodiscard]] bool ToolsPresent() const;

    [[nodiscard]] int Backup(const BackupLogin& login, const std::string& path) override;
    [[nodiscard]] int Restore(const BackupLogin& login, const std::string& path) override;

    // The arguments of the two tools (without the program name).
    [[nodiscard]] static std::vector<std::string> DumpArguments(const BackupLogin& login,
                                                                const std::string& path);
    [[nodiscard]] static std::vector<std::string> RestoreArguments(const BackupLogin& login,
                                                                   const std::string& path);

private:
    [[nodiscard]] int Run(const std::string& tool, const std::vector<std::string>& arguments,
                          const std::string& password);

    std::string binDir_;
};
