#include "qel/admin/backup/PgBackupService.h"

#include "qel/admin/backup/PgSchemaReset.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr char kDefaultBinDir[] = "/usr/lib/postgresql/15/bin";

// Connection arguments shared by the tools that connect. Empty values leave the tools'
// defaults (the local socket, the login's name); -w: never prompt, fail instead.
void AddConnection(std::vector<std::string>& args, const PgTarget& target)
{
    if (!target.host.empty()) {
        args.push_back("-h");
        args.push_back(target.host);
    }
    if (!target.port.empty()) {
        args.push_back("-p");
        args.push_back(target.port);
    }
    if (!target.user.empty()) {
        args.push_back("-U");
        args.push_back(target.user);
    }
    args.push_back("-w");
}

// The restore script beside the backup file, removed on every path.
class ScriptFile {
public:
    // The file is made readable by its owner only before the tool fills it: it holds the data.
    explicit ScriptFile(const std::string& backupPath) : path_(backupPath + ".sql")
    {
        std::error_code ec;
        std::filesystem::remove(path_, ec);
        const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0)
            ::close(fd);
    }
    ~ScriptFile()
    {
        std::error_code ec;
        std::filesystem::remove(path_, ec);
    }
    ScriptFile(const ScriptFile&) = delete;
    ScriptFile& operator=(const ScriptFile&) = delete;

    [[nodiscard]] const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

CPgBackupService::CPgBackupService(std::string binDir) : binDir_(std::move(binDir))
{
    if (binDir_.empty()) {
        const char* env = std::getenv("TARVO_PG_BINDIR");
        binDir_ = env && *env ? env : kDefaultBinDir;
    }
}

bool CPgBackupService::ToolsPresent() const
{
    for (const char* tool : {"pg_dump", "pg_restore", "psql"})
        if (::access((binDir_ + "/" + tool).c_str(), X_OK) != 0)
            return false;
    return true;
}

PgTarget CPgBackupService::TargetFor(const BackupLogin& login,
                                     const std::optional<OdbcDataSource>& dataSource)
{
    if (!dataSource)
        return {login.server, {}, login.database, login.user};
    return {dataSource->server, dataSource->port,
            login.database.empty() ? dataSource->database : login.database,
            login.user.empty() ? dataSource->user : login.user};
}

PgTarget CPgBackupService::Resolve(const BackupLogin& login)
{
    return TargetFor(login, login.server.empty() ? std::nullopt : FindOdbcDataSource(login.server));
}

std::vector<std::string> CPgBackupService::DumpArguments(const PgTarget& target,
                                                         const std::string& path)
{
    std::vector<std::string> args{"-Fc"};
    AddConnection(args, target);
    args.push_back("-f");
    args.push_back(path);
    // "--" keeps a database name starting with '-' from being read as an option.
    args.push_back("--");
    args.push_back(target.database);
    return args;
}

std::vector<std::string> CPgBackupService::ScriptArguments(const std::string& backupPath,
                                                           const std::string& scriptPath)
{
    return {"-f", scriptPath, "--", backupPath};
}

std::vector<std::string> CPgBackupService::ApplyArguments(const PgTarget& target,
                                                          const std::string& scriptPath)
{
    // -1 with ON_ERROR_STOP: one transaction for the reset and the whole script, rolled back
    // at the first error.
    std::vector<std::string> args{"-X", "-q", "-v", "ON_ERROR_STOP=1", "-1"};
    AddConnection(args, target);
    args.push_back("-d");
    args.push_back(target.database);
    args.push_back("-c");
    args.push_back(SchemaResetSql());
    args.push_back("-f");
    args.push_back(scriptPath);
    return args;
}

int CPgBackupService::Backup(const BackupLogin& login, const std::string& path)
{
    return Run("pg_dump", DumpArguments(Resolve(login), path), login.password);
}

int CPgBackupService::Restore(const BackupLogin& login, const std::string& path)
{
    // The script is made whole before the database is touched: an unreadable or cut backup
    // ends here.
    const ScriptFile script(path);
    if (!Run("pg_restore", ScriptArguments(path, script.Path()), {}))
        return 0;
    return Run("psql", ApplyArguments(Resolve(login), script.Path()), login.password);
}

int CPgBackupService::Run(const std::string& tool, const std::vector<std::string>& arguments,
                          const std::string& password)
{
    SetLastError({});
    QStringList args;
    for (const auto& a : arguments)
        args << QString::fromStdString(a);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("PGPASSWORD"));
    if (!password.empty())
        env.insert(QStringLiteral("PGPASSWORD"), QString::fromStdString(password));

    QProcess process;
    process.setProgram(QString::fromStdString(binDir_ + "/" + tool));
    process.setArguments(args);
    process.setProcessEnvironment(env);
    process.setStandardInputFile(QProcess::nullDevice());
    // What psql prints of the script's queries is of no use; only the errors are kept.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(-1)) {
        SetLastError(tool + ": " + process.errorString().toStdString());
        return 0;
    }
    process.waitForFinished(-1);
    const std::string errors = QString::fromLocal8Bit(process.readAllStandardError()).trimmed().toStdString();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        SetLastError(tool + " failed (exit " + std::to_string(process.exitCode()) + "): " + errors);
        return 0;
    }
    return 1;
}
