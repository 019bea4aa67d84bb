// Loads arbitrary bytes as a settings file, both as they are (damaged ciphertext) and enciphered
// under the settings key (arbitrary plaintext), then reads, sets and saves values, one of them
// under a key named by the input's first bytes.
#include "common/crypto/BlockCipher.h"
#include "common/settings/SettingsFile.h"
#include "common/settings/SettingsKey.h"
#include "common/text/FileBytes.h"
#include "common/xml/XmlText.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kMaxNameLength = 24;

const std::filesystem::path& Folder()
{
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("tarvo_fuzz_settings_" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

void Exercise(const std::string& fileBytes, const std::string& name)
{
    const std::string path = (Folder() / "in.cfg").string();
    if (WriteFileAtomically(path, fileBytes, 0600) == 0)
        std::abort();
    CSettingsFile settings;
    const int loaded = settings.Load("TARVO", path);
    (void)settings.GetString("DB", "server", "");
    (void)settings.GetInt("PERSOANA", "id", 0);
    settings.SetString("DB", "server", "x");
    settings.SetInt("PERSOANA", "oa_0", 3);
    const bool named = settings.SetString("DB", name, "y") == 1;
    const int saved = settings.Save(path);
    // An unreadable file must never be replaced, and a refused save leaves the file as it was.
    if (settings.FoundUnreadableFile() && saved != 0)
        std::abort();
    if (saved == 0) {
        std::string bytes;
        if (ReadFileBytes(path, bytes) == 0 || bytes != fileBytes)
            std::abort();
        return;
    }
    // A file that was saved reads back every value set.
    if (loaded == 1) {
        const bool nameIsServer = named && tarvo::xml::EqualsNoCase(name, "server");
        CSettingsFile reread;
        if (reread.Load("TARVO", path) != 1 || reread.FoundUnreadableFile() ||
            reread.GetString("DB", "server", "") != (nameIsServer ? "y" : "x") ||
            reread.GetInt("PERSOANA", "oa_0", 0) != 3 || (named && reread.GetString("DB", name, "") != "y"))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string name = bytes.substr(0, std::min(bytes.find('\n'), kMaxNameLength));
    Exercise(bytes, name);
    std::vector<char> enciphered(size + 16);
    std::size_t length = enciphered.size();
    if (EncryptBuffer(bytes.data(), bytes.size(), enciphered.data(), length, SettingsKey()) == 1)
        Exercise(std::string(enciphered.data(), length), name);
    return 0;
}
