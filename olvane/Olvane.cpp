#include "olvane/olvane.h"

#include "common/settings/SettingsFile.h"
#include "common/settings/SettingsFileUpdate.h"
#include "common/settings/SettingsName.h"
#include "common/text/TextCodec.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr const char* kRootName = "TARVO";

std::string FromCaller(const char* text) { return text != nullptr ? Cp1250ToUtf8(text) : std::string(); }

// Runs one read on a freshly loaded settings file; nothing may escape through the C interface.
template <typename Body>
void WithSettings(const char* file, Body body) noexcept
{
    try {
        CSettingsFile settings;
        (void)settings.Load(kRootName, file != nullptr ? file : "");
        body(settings);
    } catch (...) {
    }
}

// Sets the value on the file as it is when saved: a missing file is created; an unreadable or
// read-only one is left alone. A name that is refused (a NULL one included) changes nothing: it
// is refused before the savers' turn is asked for, so the call neither waits for the turn nor
// clears what killed saves left. How setters of one file at once keep every value is told at
// UpdateSettingsFile.
void SetAndSave(const char* file, const char* section, const char* key, const std::string& value)
{
    if (file == nullptr || *file == '\0')
        return;
    const std::string sectionName = FromCaller(section);
    const std::string keyName = FromCaller(key);
    // A NULL name is read as an empty one, which is refused here too.
    if (!IsValidSettingsName(sectionName) || !IsValidSettingsName(keyName))
        return;
    (void)UpdateSettingsFile(file, kRootName, [&](CSettingsFile& settings) {
        return settings.SetString(sectionName, keyName, value) == 1;
    });
}

} // namespace

extern "C" {

int getInt(const char* file, const char* section, const char* key)
{
    int value = 0;
    WithSettings(file, [&](const CSettingsFile& settings) {
        value = settings.GetInt(FromCaller(section), FromCaller(key), 0);
    });
    return value;
}

int getString(const char* file, const char* section, const char* key, char* value)
{
    if (value == nullptr)
        return 0;
    value[0] = '\0';
    WithSettings(file, [&](const CSettingsFile& settings) {
        const std::string text = Utf8ToCp1250(settings.GetString(FromCaller(section), FromCaller(key), ""));
        const std::size_t length = std::min<std::size_t>(text.size(), OLVANE_STRING_CAPACITY - 1);
        std::memcpy(value, text.data(), length);
        value[length] = '\0';
    });
    return 0;
}

int setInt(const char* file, const char* section, const char* key, int value)
{
    try {
        SetAndSave(file, section, key, std::to_string(value));
    } catch (...) {
    }
    return 0;
}

int setString(const char* file, const char* section, const char* key, const char* value)
{
    if (value == nullptr)
        return 0;
    try {
        SetAndSave(file, section, key, FromCaller(value));
    } catch (...) {
    }
    return 0;
}

} // extern "C"
