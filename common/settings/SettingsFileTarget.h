#pragma once

#include "common/text/FileBytes.h"

#include <optional>
#include <string>

// The file a save of the settings file replaces, and what the new file gets.
//
// A symbolic link is followed to the file it names, so that the link stays a link and that file
// gets the new settings. A file that is there keeps its owner, group and mode, or is not replaced
// at all; a new one is made with mode 0600 for the writer. A file system that holds no modes or
// owners (FAT) gives the file those it gives every file (GiveAllAttributes).
struct SettingsFileTarget {
    std::string path;          // the file itself, no link
    FileAttributes attributes; // for the file that takes its place
};

// The target of a save to `path`, or nothing when the file there must not be replaced; which
// files those are, and how links are followed, is told at ResolveFileTarget (FileTarget.h).
[[nodiscard]] std::optional<SettingsFileTarget> ResolveSettingsFileTarget(const std::string& path);
