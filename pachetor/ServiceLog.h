#pragma once

#include <string>

// The data-service client's day log: folder Log of the program folder (created when missing),
// one file per UTC day named "yyyymmdd_DembraLog.txt", entries "\n[local time] text".
void WriteServiceLog(const std::string& text);
// The file of today's entries.
[[nodiscard]] std::string ServiceLogPath();
// Same, with the text cut at 10240 bytes.
void LogServiceError(const std::string& text);

// The importer's log "tarvo_import_sqlerror.log" in the program folder:
// "\n[TARVO_IMPORT][local time] text". The text is written as it stands.
void LogImportError(const std::string& text);

// Local time in ctime form without its line feed.
[[nodiscard]] std::string LogTimeText();
