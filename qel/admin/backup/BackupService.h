#pragma once

#include <string>

// What a backup or restore reaches: the connection values of the program's settings.
struct BackupLogin {
    std::string server;
    std::string database;
    std::string user;
    std::string password;
};

// The backup service behind the backup and restore dialogs: writes a backup of the database to
// a file and restores the database from one. Both return 1 on success, 0 on failure;
// LastError describes the failure (it never holds the password).
class CBackupService {
public:
    virtual ~CBackupService() = default;

    [[nodiscard]] virtual int Backup(const BackupLogin& login, const std::string& path) = 0;
    [[nodiscard]] virtual int Restore(const BackupLogin& login, const std::string& path) = 0;
    [[nodiscard]] const std::string& LastError() const { return error_; }

protected:
    void SetLastError(std::string text) { error_ = std::move(text); }

private:
    std::string error_;
};
