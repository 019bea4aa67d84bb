#pragma once

#include "common/text/FileAttributes.h"

#include <optional>
#include <string>

// The file a whole-file write to a path replaces.
//
// A symbolic link is followed to the file it names, so that the link stays a link and that file
// gets the new bytes; a link that names no file yet leads to where the new file is made.
struct FileTarget {
    std::string path;          // the file itself, no link
    bool exists = false;       // a file is there, to be replaced
    FileAttributes attributes; // the owner, group and mode of the file there (when it exists)
};

// The target of a write to `path`, or nothing (errno telling why) when the file there must not
// be replaced: a link that cannot be followed (ELOOP for a loop), something other than a regular
// file (EISDIR for a folder, EINVAL for anything else), or a file the caller could not write in
// place (EACCES, EROFS). That last one is asked of the kernel for the caller's effective ids,
// which also answers for access lists and read-only mounts; root is granted any write there, so
// a file that has no write bit at all also counts as one its owner made read-only, whoever
// writes (the kernel applies the same rule to root and execute bits).
[[nodiscard]] std::optional<FileTarget> ResolveFileTarget(const std::string& path);

// The folder the target's file lies in ("." for a bare name).
[[nodiscard]] std::string FolderOf(const FileTarget& target);
