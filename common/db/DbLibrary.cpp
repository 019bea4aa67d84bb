/*
 * Keeps the library's process-wide settings (error-log path and tag, default connection, pool
 * pointer) in one function-local static guarded by a single mutex, so each setter and getter locks
 * briefly and copies or returns the value. WriteErrorLog holds that same mutex while it opens,
 * appends to and closes the log file for each message, so messages from several threads do not
 * interleave. DateTextToSqlLiteral shares no state with the rest.
 */
#include "common/db/DbLibrary.h"

#include <cstdio>
#include <ctime>
#include <mutex>
#include <unistd.h>

namespace {

// The folder of the running program, where the error log lives unless the program says otherwise.
std::string ProgramFolder()
{
    std::string path(4096, '\0');
    // readlink neither terminates the path nor reports truncation, so one byte is kept spare and
    // the result is cut to the returned length; a failed or empty read falls back to ".".
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (n <= 0)
        return ".";
    path.resize(static_cast<size_t>(n));
    const size_t slash = path.rfind('/');
    // A program at "/app" gives "/" rather than an empty folder; a path without any slash gives
    // ".".
    return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

struct LibraryValues {
    std::mutex mutex;
    std::string logPath = ProgramFolder() + "/erori.txt";
    std::string logTag;
    CDbConnection* defaultConnection = nullptr;
    CDbConnectionPool* pool = nullptr;
};

LibraryValues& Values()
{
    // Built on first use, so ProgramFolder runs then; C++ makes that first construction
    // thread-safe.
    static LibraryValues values;
    return values;
}

}  // namespace

void SetErrorLogFile(const std::string& path, const std::string& tag)
{
    LibraryValues& v = Values();
    std::lock_guard lock(v.mutex);
    v.logPath = path;
    v.logTag = tag;
}

std::string GetErrorLogFile()
{
    LibraryValues& v = Values();
    std::lock_guard lock(v.mutex);
    return v.logPath;
}

void WriteErrorLog(const CDbConnection*, const std::string& text)
{
    LibraryValues& v = Values();
    std::lock_guard lock(v.mutex);
    if (v.logPath.empty())
        return;
    std::FILE* f = std::fopen(v.logPath.c_str(), "a");
    if (!f)
        return;
    const std::time_t now = std::time(nullptr);
    char when[64] = {};
    ctime_r(&now, when);
    std::string stamp = when;
    // ctime_r ends its text with a newline, which is stripped so tag, stamp and message stay on
    // one line.
    while (!stamp.empty() && (stamp.back() == '\n' || stamp.back() == '\r'))
        stamp.pop_back();
    std::fputs(("\n[" + v.logTag + "][" + stamp + "] ").c_str(), f);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

void SetDefaultConnection(CDbConnection* connection)
{
    LibraryValues& v = Values();
    std::lock_guard lock(v.mutex);
    v.defaultConnection = connection;
}

CDbConnection* GetDefaultConnection()
{
    LibraryValues& v = Values();
    std::lock_guard lock(v.mutex);
    return v.defaultConnection;
}

void SetConnectionPool(CDbConnectionPool* pool)
{
    LibraryValues& v = Values();
    std::lock_guard lock(v.mutex);
    v.pool = pool;
}

CDbConnectionPool* GetConnectionPool()
{
    LibraryValues& v = Values();
    std::lock_guard lock(v.mutex);
    return v.pool;
}

std::string DateTextToSqlLiteral(const std::string& text)
{
    if (text.size() <= 4)
        return "(null)";
    int day = 0, month = 0, year = 0;
    if (std::sscanf(text.c_str(), "%d/%d/%d", &day, &month, &year) != 3)
        return "(null)";
    // Counts the characters after the last slash: "5/3/07" has 2, and 7 is below 50, so it becomes
    // 2007 and gives "'2007-03-05'"; "5/3/1999" keeps 1999.
    const size_t yearDigits = text.size() - text.rfind('/') - 1;
    if (yearDigits <= 2)
        year += year < 50 ? 2000 : 1900;
    char out[32];
    std::snprintf(out, sizeof out, "'%04d-%02d-%02d'", year, month, day);
    return out;
}
