/*
 * Picks the backup service that fits the database the program is connected to, and builds the
 * login from the settings.
 */
#include "qel/admin/backup/BackupServiceFactory.h"

#include "common/records/AppSettings.h"
#include "qel/admin/backup/PgBackupService.h"
#include "qel/admin/backup/SqlServerBackupService.h"
#include "qel/data/AgentDataAccess.h"
#include "qel/data/SqlErrorLog.h"

std::unique_ptr<CBackupService> CreateBackupService()
{
    // Any DBMS name without "SQL Server" falls to the PostgreSQL tools.
    if (theDb.GetConnection().GetDbmsName().find("SQL Server") != std::string::npos)
        return std::make_unique<CSqlServerBackupService>();
    auto pg = std::make_unique<CPgBackupService>();
    // Missing tools are logged and nullptr is returned for the caller to report.
    if (!pg->ToolsPresent()) {
        AppendSqlErrorLog("Lipsesc uneltele PostgreSQL (pg_dump, pg_restore, psql) din " + pg->BinDir());
        return nullptr;
    }
    return pg;
}

BackupLogin SettingsLogin()
{
    return {theSettings.server, theSettings.database, theSettings.user, theSettings.password};
}
