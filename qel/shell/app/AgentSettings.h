#pragma once

#include "common/base/DateTime.h"
#include "common/records/PersoanaJuridicaRecord.h"

#include <string>

class CSettingsFile;
struct AppSettings;

// Reading the settings file's DB and PERSOANA sections into the program's records.

// server, database, user, password, agent id (0 when absent) and name; tempPath is the
// application folder + "/Temp/".
void ReadDatabaseSettings(const CSettingsFile& file, const std::string& appFolder,
                          AppSettings& settings);

// The agent's own legal person from PERSOANA, under the given id.
[[nodiscard]] CPersoanaJuridicaRecord ReadAgentPerson(const CSettingsFile& file, int id);

// A date stored as "%d.%m.%Y.%H.%M.%S", read at its fixed positions (the second is the last two
// characters); an empty text is a null date, fields past the end of the text read as 0, and a
// date out of range is invalid.
[[nodiscard]] DateTime ParseStoredDate(const std::string& text);
