#pragma once

#include "qel/admin/backup/BackupService.h"

#include <functional>
#include <memory>

// Makes the backup service of the dialogs; nullptr when none can be made.
using BackupServiceFactory = std::function<std::unique_ptr<CBackupService>()>;

// The service that fits the connected database: BACKUP/RESTORE statements when theDb is
// connected to SQL Server, else the PostgreSQL tools (nullptr when they are missing, which is
// written to "sqlerror.log").
[[nodiscard]] std::unique_ptr<CBackupService> CreateBackupService();

// The login of the program's settings (server, database, user, password of theSettings).
[[nodiscard]] BackupLogin SettingsLogin();
