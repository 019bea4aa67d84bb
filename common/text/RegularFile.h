#pragma once

#include "common/text/UniqueFd.h"

#include <string>

// Opens the file at `path` (links followed) for reading only when it is a regular file; an
// invalid descriptor (errno telling why: EISDIR for a folder, EINVAL for a FIFO, a device or a
// socket) otherwise. The open never waits: a FIFO without a writer, or a device that waits for
// its peer, is opened without blocking and refused by the type of what was opened, so that no
// file put in the path's place between a check and the open can slip through.
[[nodiscard]] UniqueFd OpenRegularFileForReading(const std::string& path);
