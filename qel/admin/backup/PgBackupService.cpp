#include "qel/admin/backup/PgBackupService.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <cstdlib>
#include <unistd.h>

namespace {

constexpr char kDefaultBinDir[] = "/usr/lib/postgresql/15/bin";

// Connection arguments shared by both tools. An empty server leaves the tools' default (the
// local socket); -w: never prompt, fail instead.
void AddConnection(std::vector<std::string>& args, const BackupLogin& login)
{
    if (!login.server.empty()) {
        args.push_back("-h");
        args.push_back(login.server);
    }
    if (!login.user.empty()) {
        args.push_back("-U");
        args.push_back(login.user);
    }
    args.push_back("-w");
}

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
    return ::access((binDir_ + "/pg_dump").c_str(), X_OK) == 0
        && ::access((binDir_ + "/pg_restore").c_str(), X_OK) == 0;
}

std::vector<std::string> CPgBackupService::DumpArguments(const BackupLogin& login,
                                                         const std::string& path)
{
    std::vector<std::string> args{"-Fc"};
    AddConnection(args, login);
    args.push_back("-f");
    args.push_back(path);
    // "--" keeps a database name starting with '-' from being read as an option.
    args.push_back("--");
    args.push_back(login.database);
    return args;
}

std::vector<std::string> CPgBackupService::RestoreArguments(const BackupLogin& login,
                                                            const std::string& path)
{
    std::vector<std::string> args{"--clean", "--if-exists", "--single-transaction"};
    AddConnection(args, login);
    args.push_back("-d");
    args.push_back(login.database);
    args.push_back("--");
    args.push_back(path);
    return args;
}

int CPgBackupService::Backup(const BackupLogin& login, const std::string& path)
{
    return Run("pg_dump", DumpArguments(login, path), login.password);
}

int CPgBackupService::Restore(const BackupLogin& login, const std::string& path)
{
    return Run("pg_restore", RestoreArguments(login, path), login.password);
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
    process.start();
    if (!process.waitForStarted(-1)) {
        SetLastError(tool + ": " + process.errorString().toStdString());
        return 0;
    }
    process.waitForFinished(-1);
    const std::string errors = QString::fromLocal8Bit(process.readAllStandardError()).toStdString();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        SetLastError(tool + " failed (exit " + std::to_string(process.exitCode()) + "): " + errors);
        return 0;
    }
    return 1;
}
