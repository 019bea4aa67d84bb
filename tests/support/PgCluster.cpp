/*
 * Starts, reaches and removes a throwaway PostgreSQL cluster by running scripts/pg-cluster.sh and
 * psql through the shell and collecting their merged output. Start sweeps older clusters, makes a
 * temporary folder, arms signal handlers that remove it, starts the server there and creates the
 * test database; only then does Get() hand out the instance. Remove runs the script's remove once
 * and disarms both the global pointer and the handler's folder. Paths and SQL passed to the shell
 * go through ShellQuote.
 */
#include "PgCluster.h"

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvo::test {

namespace {

// Set by Start once the server is up and cleared by Remove; Get throws while it is null.
PgCluster* g_cluster = nullptr;

// Pre-built arguments for the signal handler, which may only fork and exec.
std::string g_script;
std::string g_dir;

// Removes the cluster folder through the script and waits for it, then restores the default action
// and raises the signal again, so the process still ends by that signal.
void RemoveOnSignal(int sig)
{
    if (!g_dir.empty()) {
        const pid_t pid = fork();
        if (pid == 0) {
            const char* argv[] = {"/bin/bash", g_script.c_str(), "remove", g_dir.c_str(), nullptr};
            execv("/bin/bash", const_cast<char* const*>(argv));
            _exit(127);
        }
        if (pid > 0) {
            int status = 0;
            waitpid(pid, &status, 0);
        }
    }
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// Wraps in single quotes and closes and reopens the quote around each embedded one: it's becomes
// 'it'\''s'.
std::string ShellQuote(const std::string& s)
{
    std::string out = "'";
    for (char c : s) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

// Runs a shell command, returns its exit status and what it printed (stdout and stderr).
int RunCommand(const std::string& command, std::string& output)
{
    output.clear();
    struct PipeCloser {
        void operator()(FILE* f) const { pclose(f); }
    };
    // Merging stderr into the pipe puts the error text of psql and of the script into output.
    FILE* raw = popen((command + " 2>&1").c_str(), "r");
    if (!raw)
        return -1;
    std::array<char, 4096> buf{};
    size_t n = 0;
    while ((n = fread(buf.data(), 1, buf.size(), raw)) > 0)
        output.append(buf.data(), n);
    const int status = pclose(raw);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Script()
{
    return PgCluster::SourceDir() + "/scripts/pg-cluster.sh";
}

std::string BinDir()
{
    const char* env = std::getenv("TARVO_PG_BINDIR");
    return env && *env ? env : "/usr/lib/postgresql/15/bin";
}

}  // namespace

PgCluster& PgCluster::Get()
{
    if (!g_cluster)
        throw std::logic_error("the PostgreSQL test cluster is not running");
    return *g_cluster;
}

PgCluster::PgCluster() = default;

PgCluster::~PgCluster()
{
    Remove();
}

std::string PgCluster::SourceDir()
{
    return TARVO_SOURCE_DIR;
}

std::string PgCluster::OdbcDriver()
{
    const char* env = std::getenv("TARVO_ODBC_DRIVER");
    return env && *env ? env : "PostgreSQL Unicode";
}

void PgCluster::Start()
{
    std::string out;
    // The sweep's result is ignored: a failed sweep does not stop a new cluster from starting.
    RunCommand(ShellQuote(Script()) + " sweep", out);

    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tarvo-pg-XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a folder for the test cluster");
    dir_ = pattern;
    std::ofstream(dir_ + "/owner.pid") << getpid() << '\n';

    g_script = Script();
    g_dir = dir_;
    // Armed before the server starts, so an interrupted or crashing start still removes the
    // folder.
    for (int sig : {SIGINT, SIGTERM, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL})
        std::signal(sig, RemoveOnSignal);

    if (RunCommand(ShellQuote(Script()) + " start " + ShellQuote(dir_) + " --fast", out) != 0)
        throw std::runtime_error("cannot start the test cluster:\n" + out);
    g_cluster = this;
    CreateDatabase(kTestDatabase);
}

void PgCluster::Remove() noexcept
{
    // TearDown and the destructor both call Remove, and this check makes the script run only the
    // first time.
    if (dir_.empty())
        return;
    std::string out;
    RunCommand(ShellQuote(Script()) + " remove " + ShellQuote(dir_), out);
    dir_.clear();
    // Clearing the handler's copy keeps a later signal from forking a removal of a folder that is
    // already gone.
    g_dir.clear();
    if (g_cluster == this)
        g_cluster = nullptr;
}

std::string PgCluster::OdbcConnectionString(const std::string& database) const
{
    return "Driver={" + OdbcDriver() + "};Server=" + dir_ + ";Port=5432;Database=" + database +
           ";Uid=postgres;Pwd=;";
}

std::string PgCluster::RunPsql(const std::string& database, const std::string& args) const
{
    // -X skips psqlrc, -A and -t print bare unaligned rows, and ON_ERROR_STOP=1 makes psql exit
    // non-zero at the first failing statement, which becomes the throw below; args is appended
    // unquoted, so callers quote it.
    const std::string command = ShellQuote(BinDir() + "/psql") + " -X -q -A -t -v ON_ERROR_STOP=1 -h " +
                                ShellQuote(dir_) + " -U postgres -d " + ShellQuote(database) + " " + args;
    std::string out;
    if (RunCommand(command, out) != 0)
        throw std::runtime_error("psql failed: " + out);
    return out;
}

std::string PgCluster::Psql(const std::string& database, const std::string& sql) const
{
    return RunPsql(database, "-c " + ShellQuote(sql));
}

void PgCluster::PsqlFile(const std::string& database, const std::string& path) const
{
    RunPsql(database, "-f " + ShellQuote(path));
}

void PgCluster::CreateDatabase(const std::string& name) const
{
    Psql("postgres", "create database \"" + name + "\"");
}

void PgCluster::DropDatabase(const std::string& name) const
{
    // if exists makes a missing database a no-op, and with (force) ends sessions still connected
    // to it.
    Psql("postgres", "drop database if exists \"" + name + "\" with (force)");
}

}  // namespace tarvo::test
