#include "olvane/olvane.h"

#include "common/settings/SettingsFile.h"
#include "common/text/FileIdentity.h"
#include "common/text/TextCodec.h"
#include "olvane/SettingsFileLock.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

namespace {

constexpr const char* kRootName = "TARVO";

// Reads of a file that another program keeps replacing before the save: the bound only stops a
// setter that would otherwise never end; a file replaced that often keeps the others' values.
constexpr int kSaveAttempts = 5;

std::string FromCaller(const char* text) { return text != nullptr ? Cp1250ToUtf8(text) : std::string(); }

// Runs one call on a freshly loaded settings file; nothing may escape through the C interface.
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

// Sets the value in the file as it is now and saves it, unless the file there was replaced after
// it was read. True when done (saved, or not to be saved); false, the file left as the other
// program saved it, when replaced. The file's identity is taken before the read: a replace
// between the two makes the check fail and the file be read again, whereas one taken after the
// read could be the new file's while the document holds the old one.
[[nodiscard]] bool TrySetAndSave(const char* file, const char* section, const char* key, const std::string& value)
{
    bool replaced = false;
    const std::optional<FileIdentity> asRead = IdentityOf(file);
    WithSettings(file, [&](CSettingsFile& settings) {
        if (settings.SetString(FromCaller(section), FromCaller(key), value) == 1)
            replaced = settings.SaveIfUnchanged(file, [&] { return IdentityOf(file) == asRead; }) ==
                       GuardedWriteResult::TargetChanged;
    });
    return !replaced;
}

// A value that was set is saved: a missing file is created; an unreadable or read-only one is
// left alone by the save. A name that is refused changes nothing, so the file is not written at
// all. Setters of the same file take turns from the read to the save, so none loses another's
// value; a setter that went on without the turn, or saved while this one was stopped, replaces
// the file meanwhile, and the value is then set again in the file it saved.
void SetAndSave(const char* file, const char* section, const char* key, const std::string& value)
{
    if (file == nullptr || *file == '\0')
        return;
    const SettingsFileLock turn(file);
    for (int attempt = 0; attempt < kSaveAttempts; ++attempt)
        if (TrySetAndSave(file, section, key, value))
            return;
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
    try {
        SetAndSave(file, section, key, FromCaller(value));
    } catch (...) {
    }
    return 0;
}

} // extern "C"
