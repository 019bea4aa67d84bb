#pragma once

#include "common/text/UniqueFd.h"

#include <string>

// What opening a path does with a symbolic link there.
enum class LinkAtPath {
    Followed, // the file it names is opened
    Refused,  // it is not opened (ELOOP)
};

// Opens the file at `path` for reading only when it is a regular file; an invalid descriptor
// (errno telling why: EISDIR for a folder, EINVAL for a FIFO, a device or a socket, ELOOP for a
// link that is refused) otherwise. The open never waits: a FIFO without a writer, or a device
// that waits for its peer, is opened without blocking and refused by the type of what was
// opened, so that no file put in the path's place between a check and the open can slip through.
[[nodiscard]] UniqueFd OpenRegularFileForReading(const std::string& path, LinkAtPath link = LinkAtPath::Followed);

// Whether an open that failed with `error` found something at the path that is no regular file.
[[nodiscard]] bool IsNoRegularFile(int error);
