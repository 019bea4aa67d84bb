#pragma once

#include "common/settings/SettingsFileUpdate.h"
#include "common/text/FileAttributes.h"
#include "common/text/TempFile.h"
#include "common/text/UniqueFd.h"

#include <sys/stat.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What one read and save of a settings file came to: done, or to be read again.
struct SettingsSaveStep {
    bool readAgain = false;
    SettingsUpdate result = SettingsUpdate::Failed;
};

// One save of the settings file at `target` (links already followed), from the read on: the
// steps that UpdateSettingsFile tells.
class SettingsSave {
public:
    SettingsSave(std::string target, std::string_view root, const SettingsChange& change);
    SettingsSave(const SettingsSave&) = delete;
    SettingsSave& operator=(const SettingsSave&) = delete;

    // Reads the file, sets the values and puts the new file in place. `mayReadAgain`: whether a
    // file saved by another program since the read is read again before this save puts its own
    // in place, rather than swapped out and set again (both keep the other's values, as
    // UpdateSettingsFile tells; reading again keeps them in place while this save works).
    // Without it, on a file system that cannot swap, the file is replaced whatever it has become
    // since the read.
    SettingsSaveStep ReadAndSave(MissingSettingsFile missing, bool mayReadAgain);

private:
    using Settings = std::unique_ptr<CSettingsFile>;

    // Another program's save that a swap of this save displaced: `swap`'s name holds it now (its
    // open file is still this save's, in place since), `fd` holds it open and locked shared, so
    // that no clean-up takes it. `swapNumber` counts this save's swaps, the first being 1.
    struct Displaced {
        TempFile swap;
        UniqueFd fd;
        int swapNumber = 0;
    };

    SettingsSaveStep CreateFile();
    SettingsSaveStep SwapIntoPlace(Settings base, Settings ours);
    SettingsSaveStep ReplaceIfUnchanged(TempFile& temp);
    SettingsSaveStep CannotGoOn(std::optional<Displaced>& held, SettingsUpdate result);
    SettingsSaveStep GiveBack(Displaced& held, SettingsUpdate result);

    [[nodiscard]] bool StillTheFileRead() const;
    [[nodiscard]] std::optional<TempFile> Written(CSettingsFile& settings, const FileAttributes& attributes);
    [[nodiscard]] std::optional<std::vector<TempFile>> SpareFiles(off_t room) const;

    const std::string m_target;
    const std::string_view m_root;
    const SettingsChange& m_change;
    UniqueFd m_read;             // the file read, kept open while this save works
    struct stat m_readStatus {}; // ... and what it was
    bool m_refused = false;      // Written made no file: the document would not read back
    bool m_mayReadAgain = false;
};
