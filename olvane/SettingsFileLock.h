#pragma once

#include "common/text/UniqueFd.h"

#include <chrono>
#include <string>

// Makes the setters of one settings file take turns across programs. A setter reads the whole
// file, sets its value and saves the whole file; two at once would each save the file as it was
// before the other's value, and one value would be lost. While it lives, the lock holds the
// folder of the file (links followed) exclusively against every other setter.
//
// The wait for the turn is bounded: a program that holds it and never lets go (stopped in a
// debugger, suspended) must not block every other setter for ever. After kTurnWait, and where
// the folder cannot be locked at all (no read access to it, a file system without locks), the
// setter goes on without the turn, as an unlocked setter always did.
class SettingsFileLock {
public:
    static constexpr std::chrono::milliseconds kTurnWait{5000};

    explicit SettingsFileLock(const std::string& settingsPath);

private:
    UniqueFd m_folder;
};
