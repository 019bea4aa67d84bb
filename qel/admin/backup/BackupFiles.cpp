/*
 * Builds the names and paths of database backups, lists the backup files on disk and moves backups
 * in and out of zip archives. MakeZippedBackup has the service write a ".bak" at a path from
 * NewBackupPath. It then zips that file beside itself under the ZipPathFor name and deletes the
 * ".bak". For a restore, ListFilesRecursive supplies the listed files, RestoreFileName maps a
 * listed name to a ".bak" name, and ExtractBackupArchive unpacks the archive's first entry there.
 */
#include "qel/admin/backup/BackupFiles.h"

#include "pachetor/ZipArchive.h"
#include "qel/admin/backup/BackupService.h"
#include "qel/data/AppFolder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// The file's last-write time; false when it cannot be read.
bool LastWriteTime(const std::string& path, std::time_t& time)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return false;
    time = st.st_mtime;
    return true;
}

void RemoveQuietly(const std::string& path)
{
    std::error_code ec;
    // The error_code overload keeps a missing or locked file from throwing, and the outcome is
    // dropped.
    fs::remove(path, ec);
}

}  // namespace

std::string BackupFolder()
{
    std::string folder = ApplicationFolder();
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder + "BackUp/";
}

std::string BackupTimeText(std::time_t time)
{
    std::tm local{};
    localtime_r(&time, &local);
    char text[64];
    // The format gives 19 characters, two digits per field and four for the year; strftime returns
    // 0 only when the text does not fit in the buffer.
    const std::size_t n = std::strftime(text, sizeof text, "%d.%m.%Y.%H.%M.%S", &local);
    return std::string(text, n);
}

std::string BackupFileName(const std::string& database, std::time_t time)
{
    return database + "_" + BackupTimeText(time) + ".bak";
}

std::string NewBackupPath(const std::string& folder, const std::string& database, std::time_t time)
{
    const std::string name = BackupFileName(database, time);
    // stem is the full path without ".bak", the base of the numbered names: with "db_T.bak" taken
    // the loop tries "db_T_2.bak", then "db_T_3.bak", and so on.
    const std::string stem = folder + name.substr(0, name.size() - 4);
    std::string path = folder + name;
    std::error_code ec;
    // A name is taken when either the ".bak" or its ".zip" exists, because a finished backup
    // survives only as its zip; an exists check that errors (ec set) counts as free.
    for (int n = 2; fs::exists(path, ec) || fs::exists(ZipPathFor(path), ec); ++n)
        path = stem + "_" + std::to_string(n) + ".bak";
    return path;
}

std::string ZipPathFor(const std::string& backupPath)
{
    // "x/db_T.bak" gives "x/db_T.zip"; a path under four characters keeps nothing, so "ab" gives
    // ".zip".
    const std::size_t keep = backupPath.size() >= 4 ? backupPath.size() - 4 : 0;
    return backupPath.substr(0, keep) + ".zip";
}

std::string RestoreFileName(const std::string& listedName)
{
    // Both "x.zip" and "x.bak" give "x.bak"; a name under three characters becomes just "bak".
    const std::size_t keep = listedName.size() >= 3 ? listedName.size() - 3 : 0;
    return listedName.substr(0, keep) + "bak";
}

std::string FileNamePart(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsZipPath(const std::string& path)
{
    if (path.size() < 3)
        return false;
    std::string end = path.substr(path.size() - 3);
    std::transform(end.begin(), end.end(), end.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return end == "zip";
}

void ListFilesRecursive(const std::string& folder, std::vector<BackupFileEntry>& files)
{
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return;
    // Entries are gathered first so they can be sorted by file name; a read error partway through
    // keeps what was already read.
    std::vector<fs::directory_entry> entries;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            break;
        entries.push_back(*it);
    }
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name[0] == '.')
            continue;
        // A subfolder is walked at its sorted place, so its files come before the later names of
        // this folder.
        if (entry.is_directory(ec)) {
            ListFilesRecursive(folder + name + "/", files);
            continue;
        }
        if (!entry.is_regular_file(ec))
            continue;
        BackupFileEntry file;
        file.path = folder + name;
        // A file whose time cannot be read is left out, so every entry carries a real time for the
        // dialog's sort and filter.
        if (!LastWriteTime(file.path, file.time))
            continue;
        file.dateText = BackupTimeText(file.time);
        files.push_back(std::move(file));
    }
}

int ZipBackupFile(const std::string& backupPath, const std::string& zipPath, std::string& error)
{
    CZipArchive zip;
    if (!zip.Open(zipPath, CZipArchive::OpenMode::Create)) {
        error = zipPath + ": " + zip.GetLastError();
        return 0;
    }
    if (!zip.AddNewFile(backupPath, 9, false) || !zip.Close()) {
        error = zipPath + ": " + zip.GetLastError();
        zip.Discard();
        // Only the partial archive is deleted; the backup file is left for the caller.
        RemoveQuietly(zipPath);
        return 0;
    }
    return 1;
}

int ExtractBackupArchive(const std::string& zipPath, const std::string& targetPath,
                         std::string& error)
{
    CZipArchive zip;
    if (!zip.Open(zipPath, CZipArchive::OpenMode::Open)) {
        error = zipPath + ": " + zip.GetLastError();
        return 0;
    }
    if (zip.GetCount() < 1) {
        error = zipPath + ": arhiva nu are niciun fisier";
        zip.Discard();
        return 0;
    }
    const fs::path target(targetPath);
    // The entry is written into the target's folder under the target's file name, whatever name it
    // has in the archive.
    const int ok = zip.ExtractFile(0, target.parent_path().string(), false,
                                   target.filename().string());
    if (!ok) {
        error = zipPath + ": " + zip.GetLastError();
        RemoveQuietly(targetPath);
    }
    zip.Discard();
    return ok;
}

BackupOutcome MakeZippedBackup(CBackupService& service, const BackupLogin& login,
                               const std::string& backupPath, std::string& error)
{
    std::error_code ec;
    const fs::path parent = fs::path(backupPath).parent_path();
    // A bare file name has no parent and needs no folder; a failure to create the folder is not
    // checked here.
    if (!parent.empty())
        fs::create_directories(parent, ec);
    if (!service.Backup(login, backupPath)) {
        error = service.LastError();
        RemoveQuietly(backupPath);
        return BackupOutcome::BackupFailed;
    }
    // On a zip failure the ".bak" stays, and ZipBackupFile has already filled error and removed
    // its partial zip.
    if (!ZipBackupFile(backupPath, ZipPathFor(backupPath), error))
        return BackupOutcome::ZipFailed;
    RemoveQuietly(backupPath);
    return BackupOutcome::Done;
}
