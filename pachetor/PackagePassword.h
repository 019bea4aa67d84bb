#pragma once

#include <string>

// The password of the package zip archives. Writer and reader must use the same value, so every
// installation keeps the built-in one unless TARVO_PACKAGE_PASSWORD (when set and not empty)
// replaces it for a whole site. Read once per process.
[[nodiscard]] const std::string& PackagePassword();

// The key that enciphers a package's XML text: the settings key followed by the branch number in
// decimal, without leading zeros.
[[nodiscard]] std::string BuildPackageKey(int branch);
