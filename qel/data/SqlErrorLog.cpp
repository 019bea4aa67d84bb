/*
 * Opens the log for appending on each call and writes one formatted line.
 */
#include "qel/data/SqlErrorLog.h"

#include "qel/data/AppFolder.h"
#include "qel/data/ErrorMessage.h"

#include <fstream>

void AppendSqlErrorLog(const std::string& text)
{
    std::ofstream log(ApplicationFolder() + "/sqlerror.log", std::ios::app);
    if (log)
        log << ErrorLogLine("QEL", text);
}
