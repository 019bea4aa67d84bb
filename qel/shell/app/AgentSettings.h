#pragma once

#include "common/base/DateTime.h"
#include "common/records/PersoanaJuridicaRecord.h"

#include <string>

class CSettingsFile;
struct AppSettings;

// Reading the settings file's DB and PERSOANA sections into the program's records, and writing
// them for a new installation.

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

// The DB section of a new installation's settings file.
struct AgentDatabaseSettings {
    std::string server;
    std::string database;
    std::string user;
    std::string password;
};

// Writes a new installation's DB section and the agent's person into PERSOANA, in the order
// that start-up and the first login read them: procesat 0 (the first login registers the
// person), id, the person's texts and dates, county and locality, tip_persoana (0 legal,
// 1 natural), then nr_oa, oa_pp and one "oa_%d" key per activity.
void WriteAgentSettings(CSettingsFile& file, const AgentDatabaseSettings& database,
                        const CPersoanaJuridicaRecord& person, int personType);

// A date in the settings file's stored form "%d.%m.%Y.%H.%M.%S"; the empty text for no date.
[[nodiscard]] std::string FormatStoredDate(const DateTime& date);
