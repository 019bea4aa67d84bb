#pragma once

#include <string>

// The application folder: where the program keeps "sqlerror.log" and its other files. The
// shell sets it at start; until then it is the folder of the running program.
void SetApplicationFolder(const std::string& folder);
[[nodiscard]] std::string ApplicationFolder();
