/*
 * Gives the settings key, taken once per process from TARVO_SETTINGS_KEY or, when that is unset or
 * empty, from the built-in value.
 */
#include "common/settings/SettingsKey.h"

#include <cstdlib>

namespace {

constexpr const char* kDefaultSettingsKey = "9wkq21473zb!&mttn]+Rrxxee)=@_&=@&_@";

} // namespace

const std::string& SettingsKey()
{
    // A function-local static, so the environment is read at the first call only, and later
    // changes to it are not seen.
    static const std::string key = [] {
        const char* fromEnvironment = std::getenv("TARVO_SETTINGS_KEY");
        return std::string(fromEnvironment != nullptr && *fromEnvironment != '\0' ? fromEnvironment
                                                                                  : kDefaultSettingsKey);
    }();
    return key;
}
