#pragma once

#include <string>

// Run-time settings of the main program: the connection values (from the settings file, then
// the login) and the agent's identity.
struct AppSettings {
    std::string server;
    std::string database;
    std::string user;
    std::string password;
    std::string tempPath;
    std::string agentName;
    std::string serverAddress;
    // The agent's own legal person: owner of the registers and branch number of its packages.
    int agentPersonId = -1;
};

// The one process-wide instance.
extern AppSettings theSettings;
