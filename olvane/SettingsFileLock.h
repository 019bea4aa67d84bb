#pragma once

#include "common/text/UniqueFd.h"

#include <string>

// Makes the setters of one settings file take turns across programs. A setter reads the whole
// file, sets its value and saves the whole file; two at once would each save the file as it was
// before the other's value, and one value would be lost. While it lives, the lock holds the
// folder of the file (links followed) exclusively against every other setter.
//
// Where the folder cannot be locked (no read access to it, a file system without locks) the
// setter goes on without it, as an unlocked setter always did.
class SettingsFileLock {
public:
    explicit SettingsFileLock(const std::string& settingsPath);

private:
    UniqueFd m_folder;
};
