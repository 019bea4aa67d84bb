/*
 * Supplies the zip password and the per-branch text key. The password is chosen once per process,
 * either from the environment or from the built-in constant. The key is the settings key with the
 * branch number added at its end.
 */
#include "pachetor/PackagePassword.h"

#include "common/settings/SettingsKey.h"

#include <cstdlib>
#include <string_view>

namespace {

constexpr std::string_view kBuiltInPassword = "Pk7rWq2mZx9vLt4nHs8cYd3fBj6gRu1";
static_assert(kBuiltInPassword.size() == 31, "packages are protected by a 31-character password");

}  // namespace

const std::string& PackagePassword()
{
    // The lambda runs only on the first call, so later changes to the environment are not seen.
    static const std::string password = [] {
        const char* fromEnvironment = std::getenv("TARVO_PACKAGE_PASSWORD");
        if (fromEnvironment && *fromEnvironment)
            return std::string(fromEnvironment);
        return std::string(kBuiltInPassword);
    }();
    return password;
}

std::string BuildPackageKey(int branch)
{
    // Branch 7 gives the settings key followed by "7", and branch -7 gives it followed by "-7".
    return SettingsKey() + std::to_string(branch);
}
