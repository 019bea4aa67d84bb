#pragma once

#include <string>

// The folder of the running program (where the main program, its settings and this library's
// logs live), without a trailing slash.
[[nodiscard]] std::string GetAppPath();
