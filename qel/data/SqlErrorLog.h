#pragma once

#include <string>

// Appends one entry, tagged "QEL", to "sqlerror.log" in the application folder. A log that
// cannot be opened is left alone: the caller still tells the user what failed.
void AppendSqlErrorLog(const std::string& text);
