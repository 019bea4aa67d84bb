#pragma once

#include <string>

class CDbConnection;
class CDbConnectionPool;

// Process-wide values of the database library; each deliverable links its own copy.

// Error-log file and tag; an empty path turns the error log off. The default is "erori.txt"
// in the folder of the running program.
void SetErrorLogFile(const std::string& path, const std::string& tag);
[[nodiscard]] std::string GetErrorLogFile();
// Appends "\n[tag][local time] text" to the error log; the text is written as it stands.
void WriteErrorLog(const CDbConnection* connection, const std::string& text);

void SetDefaultConnection(CDbConnection* connection);
[[nodiscard]] CDbConnection* GetDefaultConnection();
void SetConnectionPool(CDbConnectionPool* pool);
[[nodiscard]] CDbConnectionPool* GetConnectionPool();

// "d/m/yyyy" (or a two-digit year: below 50 is 20yy) -> "'yyyy-mm-dd'"; a text of 4
// characters or fewer gives "(null)".
[[nodiscard]] std::string DateTextToSqlLiteral(const std::string& text);
