#pragma once

#include "common/text/UniqueFd.h"

#include <chrono>
#include <string>

// Makes the programs that save one settings file take turns: the setters of the settings-access
// library and the main program's own saves. A save that sets values reads the whole file, sets
// them and saves the whole file; two at once would each save the file as it was before the
// other's values. While it lives, the turn holds the folder of the file (links followed)
// exclusively against every other saver.
//
// Waiters are blocked in the kernel, which hands the turn on as it is let go; a saver that had to
// wait for its turn pauses a moment after letting it go, before its program can ask again, so
// that one of those still waiting gets it. So programs taking turns one after another keep none
// waiting for long. The wait is bounded all the same: a program that holds the turn and never
// lets go (stopped in a debugger, suspended) must not block every other saver for ever. After
// kTurnWait, and where the folder cannot be opened and locked at all (no read access to it, a
// file system without locks, no descriptor left), the saver goes on without the turn; what a
// save then does so that its values and other programs' are kept, and what it cannot keep, is
// told at UpdateSettingsFile. A wait that ran out leaves a thread blocked on the lock, with a
// descriptor of the folder open, until the holder lets go (OpenFolderLockedWithin). Where the
// folder's name names no folder (a FIFO put in its place), nothing is waited on, and the saver
// saves nothing (NoFolder).
class SettingsFileTurn {
public:
    static constexpr std::chrono::milliseconds kTurnWait{5000};

    // Waits for the turn on the file at `settingsPath`, links already followed, at most `patience`.
    explicit SettingsFileTurn(const std::string& settingsPath, std::chrono::milliseconds patience = kTurnWait);

    // Lets go of the turn (see above).
    ~SettingsFileTurn();
    SettingsFileTurn(const SettingsFileTurn&) = delete;
    SettingsFileTurn& operator=(const SettingsFileTurn&) = delete;

    // Whether this saver has the turn.
    [[nodiscard]] bool Held() const { return m_folder.Valid(); }
    // Whether the file's folder was no folder when the turn was asked for: the save must not go
    // on.
    [[nodiscard]] bool NoFolder() const { return m_noFolder; }

    // Removes the temporary files that killed saves left beside the file, when this saver has
    // the turn: without it, a file of that name may be one that another saver still works on.
    void RemoveAbandonedSaves() const;

private:
    std::string m_settingsPath;
    UniqueFd m_folder;
    bool m_waited = false;   // another saver had the turn when this one asked
    bool m_noFolder = false; // the folder's name named something else
};
