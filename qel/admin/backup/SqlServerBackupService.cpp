/*
 * Runs SQL Server BACKUP and RESTORE statements on a fresh connection to master, with the database
 * name and file path bound as parameters.
 */
#include "qel/admin/backup/SqlServerBackupService.h"

#include "common/db/DbConnection.h"
#include "common/db/DbParams.h"

int CSqlServerBackupService::Backup(const BackupLogin& login, const std::string& path)
{
    // WITH INIT overwrites the backup sets already in the file instead of appending to them.
    return Run(login, "BACKUP DATABASE :dbname TO DISK = :filepath WITH INIT", path);
}

int CSqlServerBackupService::Restore(const BackupLogin& login, const std::string& path)
{
    // WITH REPLACE lets the restore overwrite an existing database of that name.
    return Run(login, "RESTORE DATABASE :dbname FROM DISK = :filepath WITH REPLACE", path);
}

int CSqlServerBackupService::Run(const BackupLogin& login, const std::string& sql,
                                 const std::string& path)
{
    // The last error is cleared first, so a success never keeps an older message. A failed open or
    // execute returns 0 and keeps the connection's error text.
    SetLastError({});
    CDbConnection connection;
    if (!connection.Open(login.user, login.password, login.server, "master")) {
        SetLastError(connection.GetErrorText());
        return 0;
    }
    CDbParams* params = connection.GetParams();
    params->AddString("dbname", login.database, DbParamIo::Input, 1);
    params->AddString("filepath", path, DbParamIo::Input, 1);
    std::string text = sql;
    const int ok = connection.Execute(text);
    if (!ok)
        SetLastError(connection.GetErrorText());
    connection.Close();
    return ok;
}
