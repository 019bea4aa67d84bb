#pragma once

#include "common/text/FileBytes.h"

#include <optional>
#include <string>

// The file a save of the settings file replaces, and what the new file gets.
//
// A symbolic link is followed to the file it names, so that the link stays a link and that file
// gets the new settings. A file that is there keeps its owner, group and mode; a new one is made
// with mode 0600 for the writer.
struct SettingsFileTarget {
    std::string path;          // the file itself, no link
    FileAttributes attributes; // for the file that takes its place
};

// The target of a save to `path`, or nothing when the file there must not be replaced: a link
// that cannot be followed (a loop, an unreadable link), something other than a regular file, or
// a file the caller could not write in place. That last one is asked of the kernel for the
// caller's effective ids, which also answers for access lists and read-only mounts; root is
// granted any write there, so a file that has no write bit at all also counts as one its owner
// made read-only, whoever runs the save (the kernel applies the same rule to root and execute
// bits).
[[nodiscard]] std::optional<SettingsFileTarget> ResolveSettingsFileTarget(const std::string& path);
