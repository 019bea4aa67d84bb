#pragma once

#include <ctime>
#include <string>
#include <vector>

class CBackupService;
struct BackupLogin;

// Names and files of the database backups: "<database>_<d.m.Y.H.M.S>.bak", zipped beside
// itself to the same name with ".zip", kept in the BackUp folder of the application folder.

// The BackUp folder of the application folder, ending in '/'.
[[nodiscard]] std::string BackupFolder();

// The local time as "%d.%m.%Y.%H.%M.%S" (the time texts of the backup names and list).
[[nodiscard]] std::string BackupTimeText(std::time_t time);
// "<database>_<time text>.bak".
[[nodiscard]] std::string BackupFileName(const std::string& database, std::time_t time);
// folder + BackupFileName, unless a backup of that name (".bak" or its ".zip") is there already:
// then "_2", "_3", ... goes before ".bak", so that a backup never replaces another one.
[[nodiscard]] std::string NewBackupPath(const std::string& folder, const std::string& database,
                                        std::time_t time);
// The path without its last four characters, plus ".zip" (whatever its ending was).
[[nodiscard]] std::string ZipPathFor(const std::string& backupPath);
// The file name a listed backup is restored from: the name without its last three
// characters, plus "bak" ("x.zip" -> "x.bak").
[[nodiscard]] std::string RestoreFileName(const std::string& listedName);
// The part of a path after its last '/'.
[[nodiscard]] std::string FileNamePart(const std::string& path);
// True when the path ends in "zip", in any letter case.
[[nodiscard]] bool IsZipPath(const std::string& path);

struct BackupFileEntry {
    std::string path;       // full path as it is on disk
    std::string dateText;   // last-write time as BackupTimeText
    std::time_t time = 0;   // last-write time
};

// Lists the files of the folder (ending in '/') and of its subfolders, depth first in name
// order. Hidden entries (names starting with '.') are skipped. A folder that cannot be read
// adds nothing.
void ListFilesRecursive(const std::string& folder, std::vector<BackupFileEntry>& files);

// Zips the backup file into `zipPath` (deflate level 9, named by its file name, no password).
// 1 when the archive is complete; on failure the partial archive is removed, error says why
// and 0 is returned.
[[nodiscard]] int ZipBackupFile(const std::string& backupPath, const std::string& zipPath,
                                std::string& error);

// Extracts the first entry of the backup archive to `targetPath`. 1 on success; 0 for an
// archive that cannot be read, holds no entry or whose entry cannot be written (error says
// why).
[[nodiscard]] int ExtractBackupArchive(const std::string& zipPath, const std::string& targetPath,
                                       std::string& error);

enum class BackupOutcome { Done, BackupFailed, ZipFailed };

// The backup sequence of both dialogs: the service writes `backupPath`, which is zipped to
// ZipPathFor(backupPath) and then deleted. A failed backup leaves no partial file. A failed zip
// keeps the backup file, so that the backup is not lost. error holds the failed step's own
// text (the service's or the zip's).
[[nodiscard]] BackupOutcome MakeZippedBackup(CBackupService& service, const BackupLogin& login,
                                             const std::string& backupPath, std::string& error);
