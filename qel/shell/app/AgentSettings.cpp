/*
 * Moves the agent's database connection and legal-person data between the settings file and
 * program records, using the DB and PERSOANA sections. On reading, missing strings default to
 * empty and missing numbers to 0. Dates are stored as text in the
 * day.month.year.hour.minute.second form that FormatStoredDate writes and ParseStoredDate reads
 * back by fixed positions. The activity list is stored as the count nr_oa followed by the keys
 * oa_0, oa_1 and so on.
 */
#include "qel/shell/app/AgentSettings.h"

#include "common/records/AppSettings.h"
#include "common/settings/SettingsFile.h"

#include <cctype>
#include <cstdio>

namespace {

// The decimal value of the leading digits (atoi-like on a fixed field); 0 without digits.
int LeadingNumber(const std::string& text, std::size_t from, std::size_t length)
{
    if (from >= text.size())
        return 0;
    const std::string field = text.substr(from, length);
    int value = 0;
    for (char c : field) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            break;
        // Digits are accumulated left to right until the first non-digit, so "12ab" gives 12 and a
        // field starting with a non-digit gives 0.
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

void ReadDatabaseSettings(const CSettingsFile& file, const std::string& appFolder,
                          AppSettings& settings)
{
    settings.server = file.GetString("DB", "server", "");
    settings.database = file.GetString("DB", "database_server", "");
    settings.agentPersonId = file.GetInt("PERSOANA", "id", 0);
    settings.agentName = file.GetString("PERSOANA", "denumire", "");
    settings.user = file.GetString("DB", "user_server", "");
    settings.password = file.GetString("DB", "psw_server", "");
    // The temp path is the Temp subfolder of the application folder, with a trailing separator.
    settings.tempPath = appFolder + "/Temp/";
}

DateTime ParseStoredDate(const std::string& text)
{
    if (text.empty())
        return DateTime::Null();
    // Fields past the end of a short text read as 0.
    const std::size_t secondAt = text.size() >= 2 ? text.size() - 2 : 0;
    // The fields are read as day at offset 0, month at 3, year at 6 (four digits), hour at 11 and
    // minute at 14, matching the dot-separated layout that FormatStoredDate writes.
    return DateTime(LeadingNumber(text, 6, 4), LeadingNumber(text, 3, 2), LeadingNumber(text, 0, 2),
                    LeadingNumber(text, 11, 2), LeadingNumber(text, 14, 2),
                    LeadingNumber(text, secondAt, 2));
}

CPersoanaJuridicaRecord ReadAgentPerson(const CSettingsFile& file, int id)
{
    CPersoanaJuridicaRecord record;
    record.id = id;
    const auto text = [&file](const char* key) { return file.GetString("PERSOANA", key, ""); };
    const auto number = [&file](const char* key) { return file.GetInt("PERSOANA", key, 0); };
    record.denumire = text("denumire");
    record.cf_atribut = text("cf_atribut");
    record.cf_cnp_numar = text("cf_cnp_numar");
    record.nr_registru = text("nr_registru");
    record.adresa = text("adresa");
    record.telefon = text("telefon");
    record.fax = text("fax");
    record.email = text("email");
    record.persoana_contact = text("persoana_contact");
    record.id_tip_judet = number("id_tip_judet");
    record.id_tip_localitate = number("id_tip_localitate");
    record.id_activitate_principala = number("oa_pp");
    // nr_oa sets how many oa_i keys are read, so a missing, zero or negative count gives an empty
    // list.
    const int count = number("nr_oa");
    for (int i = 0; i < count; ++i) {
        char key[24];
        std::snprintf(key, sizeof key, "oa_%d", i);
        record.activitati.push_back(static_cast<unsigned int>(number(key)));
    }
    record.data_infiintare = ParseStoredDate(text("data_infiintare"));
    record.data_desfiintare = ParseStoredDate(text("data_desfiintare"));
    return record;
}

std::string FormatStoredDate(const DateTime& date)
{
    return date.Format("%d.%m.%Y.%H.%M.%S");
}

void WriteAgentSettings(CSettingsFile& file, const AgentDatabaseSettings& database,
                        const CPersoanaJuridicaRecord& person, int personType)
{
    file.SetString("DB", "server", database.server);
    file.SetString("DB", "database_server", database.database);
    file.SetString("DB", "user_server", database.user);
    file.SetString("DB", "psw_server", database.password);

    const auto text = [&file](const char* key, const std::string& value) {
        file.SetString("PERSOANA", key, value);
    };
    const auto number = [&file](const char* key, int value) { file.SetInt("PERSOANA", key, value); };
    number("procesat", 0);
    number("id", person.id);
    text("denumire", person.denumire);
    text("cf_atribut", person.cf_atribut);
    text("cf_cnp_numar", person.cf_cnp_numar);
    text("nr_registru", person.nr_registru);
    text("data_infiintare", FormatStoredDate(person.data_infiintare));
    text("data_desfiintare", FormatStoredDate(person.data_desfiintare));
    number("id_tip_judet", person.id_tip_judet);
    number("id_tip_localitate", person.id_tip_localitate);
    text("adresa", person.adresa);
    text("telefon", person.telefon);
    text("fax", person.fax);
    text("email", person.email);
    text("persoana_contact", person.persoana_contact);
    number("tip_persoana", personType);
    // The count is written with the oa_i keys, so ReadAgentPerson reads back exactly these
    // entries; any higher-numbered keys lie beyond nr_oa and are not read.
    number("nr_oa", static_cast<int>(person.activitati.size()));
    number("oa_pp", person.id_activitate_principala);
    for (std::size_t i = 0; i < person.activitati.size(); ++i) {
        char key[24];
        // %zu matches the size_t index and produces the same oa_0, oa_1 keys that the %d reader
        // builds.
        std::snprintf(key, sizeof key, "oa_%zu", i);
        number(key, static_cast<int>(person.activitati[i]));
    }
}
