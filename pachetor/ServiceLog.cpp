/*
 * Appends entries with a timestamp to two logs in the program folder. The first is the service's
 * day log, whose file name follows the UTC date while its entries carry local time. The second is
 * the importer's single log. Each write opens the file, appends and closes it, and a folder or
 * file that cannot be made or opened is silently skipped.
 */
#include "pachetor/ServiceLog.h"

#include "pachetor/AppPath.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

constexpr size_t kMaxLogText = 10240;

void AppendTo(const std::string& path, const std::string& entry)
{
    std::ofstream out(path, std::ios::app);
    if (out)
        out << entry;
}

}  // namespace

std::string LogTimeText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r and asctime_r are the reentrant POSIX forms, which fill caller-owned buffers
    // instead of shared static ones.
    localtime_r(&now, &local);
    char buffer[64] = {};
    // The asctime form ends with a line feed, which the loop below strips; 64 bytes is more than
    // the form needs.
    if (!asctime_r(&local, buffer))
        return {};
    std::string text(buffer);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

std::string ServiceLogPath()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char name[64];
    // tm_year counts years from 1900 and tm_mon counts months from 0, which is why both are
    // adjusted.
    std::snprintf(name, sizeof name, "%d%02d%02d_DembraLog.txt", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
    return (std::filesystem::path(GetAppPath()) / "Log" / name).string();
}

void WriteServiceLog(const std::string& text)
{
    const std::string path = ServiceLogPath();
    std::error_code error;
    // A failure here is ignored; AppendTo then cannot open the file, and the entry is lost.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    AppendTo(path, "\n[" + LogTimeText() + "] " + text);
}

void LogServiceError(const std::string& text)
{
    WriteServiceLog(text.size() > kMaxLogText ? text.substr(0, kMaxLogText) : text);
}

void LogImportError(const std::string& text)
{
    AppendTo(GetAppPath() + "/tarvo_import_sqlerror.log", "\n[TARVO_IMPORT][" + LogTimeText() + "] " + text);
}
