#pragma once

#include <string>

// Where the data service listens: section "Conexiune" of "server.ini" in the program folder.
struct ServerIniValues {
    std::string server;
    int port = 0;
};

// The built-in values used for a missing file or key.
inline constexpr const char* kDefaultApplicationServer = "localhost";
inline constexpr const char* kDefaultApplicationPort = "5005";

// Reads "application_server" and "application_port" of section "Conexiune" the way Windows
// profile files are read: section and key names ignore case, values are trimmed and lose one
// pair of enclosing quotes, and are cut at 259 bytes; the port is the decimal number the value
// starts with (0 when it starts with none).
[[nodiscard]] ServerIniValues ReadServerIni(const std::string& path);
