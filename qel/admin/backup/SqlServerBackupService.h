#pragma once

#include "qel/admin/backup/BackupService.h"

// Backups of a SQL Server database with BACKUP DATABASE / RESTORE DATABASE, run on a
// connection of its own to "master" (a database cannot be restored from a connection to it).
// The database name and the file path are bound parameters. The path is read and written by
// the database server, so it must be a folder that the server can reach.
class CSqlServerBackupService : public CBackupService {
public:
    [[nodiscard]] int Backup(const BackupLogin& login, const std::string& path) override;
    [[nodiscard]] int Restore(const BackupLogin& login, const std::string& path) override;

private:
    [[nodiscard]] int Run(const BackupLogin& login, const std::string& sql, const std::string& path);
};
