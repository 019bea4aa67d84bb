/*
 * Runs the repository's database-creation script against the test cluster's socket directory,
 * reading all of its output through a pipe, and returns an ODBC connection string for the new
 * database. The demo-login string is built the same way, with the password taken from the
 * environment or a default.
 */
#include "AgentDatabase.h"

#include "PgCluster.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <sys/wait.h>

namespace tarvo::test {

namespace {

// Single-quotes a word for the shell. Each embedded quote becomes '\'' (close, escaped quote,
// reopen), so a'b gives 'a'\''b'.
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

}  // namespace

std::string DemoPassword()
{
    const char* env = std::getenv("TARVO_DEMO_PASSWORD");
    // An unset variable and an empty one both fall back to the default.
    return env && *env ? env : kDemoPasswordDefault;
}

std::string CreateAgentDatabase(const std::string& name, bool withDemo)
{
    const PgCluster& cluster = PgCluster::Get();
    std::string command = ShellQuote(std::string(TARVO_SOURCE_DIR) + "/db/create-database.sh") +
                          " " + ShellQuote(cluster.SocketDir()) + " " + ShellQuote(name);
    if (!withDemo)
        command += " --no-demo";
    // Stderr is merged into the pipe so a failure's exception carries the script's error text.
    command += " 2>&1";

    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        throw std::runtime_error("cannot run db/create-database.sh");
    std::string output;
    std::array<char, 4096> buf{};
    size_t n = 0;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0)
        output.append(buf.data(), n);
    const int status = pclose(pipe);
    // A script ended by a signal counts as a failure, as does a nonzero exit code.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("db/create-database.sh failed:\n" + output);
    return cluster.OdbcConnectionString(name);
}

std::string DemoLoginConnectionString(const std::string& name)
{
    return "Driver={" + PgCluster::OdbcDriver() + "};Server=" + PgCluster::Get().SocketDir() +
           ";Port=5432;Database=" + name + ";Uid=" + kDemoLogin + ";Pwd={" + DemoPassword() + "};";
}

}  // namespace tarvo::test
