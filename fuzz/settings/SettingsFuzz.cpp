// Loads arbitrary bytes as a settings file, both as they are (damaged ciphertext) and enciphered
// under the settings key (arbitrary plaintext), then reads, sets and saves values.
#include "common/crypto/BlockCipher.h"
#include "common/settings/SettingsFile.h"
#include "common/settings/SettingsKey.h"
#include "common/text/FileBytes.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::filesystem::path& Folder()
{
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("tarvo_fuzz_settings_" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

void Exercise(const std::string& fileBytes)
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
    const int saved = settings.Save(path);
    // An unreadable file must never be replaced; a readable one always can be.
    if (settings.FoundUnreadableFile() && saved != 0)
        std::abort();
    if (loaded == 1 && !settings.FoundUnreadableFile() && saved != 1)
        std::abort();
    if (saved == 1 && loaded == 1) {
        CSettingsFile reread;
        if (reread.Load("TARVO", path) != 1 || reread.FoundUnreadableFile() ||
            reread.GetString("DB", "server", "") != "x" || reread.GetInt("PERSOANA", "oa_0", 0) != 3)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Exercise(bytes);
    std::vector<char> enciphered(size + 16);
    std::size_t length = enciphered.size();
    if (EncryptBuffer(bytes.data(), bytes.size(), enciphered.data(), length, SettingsKey()) == 1)
        Exercise(std::string(enciphered.data(), length));
    return 0;
}
