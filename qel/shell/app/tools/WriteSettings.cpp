// Writes an enciphered settings file from SECTION/key=value pairs, e.g. the demo agent's
// "Tarvo_Agent.cfg" that scripts/run.sh places in the application folder.
//
//   qel_write_settings <file> DB/server=<value> PERSOANA/id=<value> ...
//
// Values are UTF-8; the file is written afresh (root "TARVO"), in the order of the arguments.

#include "common/settings/SettingsFile.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: qel_write_settings <file> SECTION/key=value ...\n");
        return 2;
    }
    CSettingsFile file;
    if (!file.Load("TARVO", "")) {
        std::fprintf(stderr, "qel_write_settings: cannot make a settings document\n");
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        const std::string pair = argv[i];
        const auto slash = pair.find('/');
        const auto equals = pair.find('=');
        if (slash == std::string::npos || equals == std::string::npos || slash == 0
            || equals < slash + 2) {
            std::fprintf(stderr, "qel_write_settings: expected SECTION/key=value, got \"%s\"\n",
                         argv[i]);
            return 2;
        }
        if (file.SetString(pair.substr(0, slash), pair.substr(slash + 1, equals - slash - 1),
                           pair.substr(equals + 1)) == 0) {
            std::fprintf(stderr, "qel_write_settings: the section or key of \"%s\" is not an element name\n",
                         argv[i]);
            return 2;
        }
    }
    if (!file.Save(argv[1])) {
        std::fprintf(stderr, "qel_write_settings: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
