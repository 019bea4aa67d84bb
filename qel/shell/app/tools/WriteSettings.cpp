// Writes an enciphered settings file from SECTION/key=value pairs, e.g. the demo agent's
// "Tarvo_Agent.cfg" that scripts/run.sh places in the application folder.
//
//   qel_write_settings [--if-other-database] <file> DB/server=<value> PERSOANA/id=<value> ...
//
// Values are UTF-8; the file is written afresh (root "TARVO"), in the order of the arguments.
// With --if-other-database a readable file that already names the same DB/server and
// DB/database_server as the arguments is left as it is, with the marks the program made in it
// (the first login's PERSOANA/procesat) and the changes made to it since.

#include "common/settings/SettingsFile.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Setting {
    std::string section;
    std::string key;
    std::string value;
};

// SECTION/key=value, or nothing when the argument is not of that form.
std::optional<Setting> ParseSetting(const std::string& pair)
{
    const auto slash = pair.find('/');
    const auto equals = pair.find('=');
    if (slash == std::string::npos || equals == std::string::npos || slash == 0 || equals < slash + 2)
        return std::nullopt;
    return Setting{pair.substr(0, slash), pair.substr(slash + 1, equals - slash - 1), pair.substr(equals + 1)};
}

std::string ValueOf(const std::vector<Setting>& settings, const char* section, const char* key)
{
    for (const Setting& s : settings)
        if (s.section == section && s.key == key)
            return s.value;
    return {};
}

// The file at `path` reads as a settings file of the same server and database.
bool NamesTheSameDatabase(const char* path, const std::vector<Setting>& settings)
{
    CSettingsFile existing;
    if (existing.Load("TARVO", path) != 1 || existing.FoundUnreadableFile() || existing.IsModified())
        return false;
    for (const char* key : {"server", "database_server"})
        if (existing.GetString("DB", key, "") != ValueOf(settings, "DB", key))
            return false;
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    int first = 1;
    const bool onlyForAnotherDatabase = argc > 1 && std::strcmp(argv[1], "--if-other-database") == 0;
    if (onlyForAnotherDatabase)
        ++first;
    if (argc < first + 2) {
        std::fprintf(stderr, "usage: qel_write_settings [--if-other-database] <file> SECTION/key=value ...\n");
        return 2;
    }
    const char* path = argv[first];
    std::vector<Setting> settings;
    for (int i = first + 1; i < argc; ++i) {
        std::optional<Setting> setting = ParseSetting(argv[i]);
        if (!setting) {
            std::fprintf(stderr, "qel_write_settings: expected SECTION/key=value, got \"%s\"\n", argv[i]);
            return 2;
        }
        settings.push_back(std::move(*setting));
    }
    if (onlyForAnotherDatabase && NamesTheSameDatabase(path, settings))
        return 0;

    CSettingsFile file;
    if (!file.Load("TARVO", "")) {
        std::fprintf(stderr, "qel_write_settings: cannot make a settings document\n");
        return 1;
    }
    for (std::size_t i = 0; i < settings.size(); ++i) {
        Setting& s = settings[i];
        if (file.SetString(s.section, s.key, std::move(s.value)) == 0) {
            std::fprintf(stderr, "qel_write_settings: the section or key of \"%s\" is not an element name\n",
                         argv[first + 1 + static_cast<int>(i)]);
            return 2;
        }
    }
    if (!file.Save(path)) {
        std::fprintf(stderr, "qel_write_settings: cannot write %s\n", path);
        return 1;
    }
    return 0;
}
