#pragma once

#include "common/text/TempFile.h"

#include <string>
#include <string_view>
#include <sys/types.h>

// Whole-file reads and crash-safe whole-file writes.

// Reads the whole file into `bytes`; 0 when it cannot be opened or read.
[[nodiscard]] int ReadFileBytes(const std::string& path, std::string& bytes);

// What a written file gets: its permission bits, and its owner and group (-1 leaves the
// writer's own).
struct FileAttributes {
    mode_t mode = 0600;
    uid_t owner = static_cast<uid_t>(-1);
    gid_t group = static_cast<gid_t>(-1);
};

// Writes `bytes` to a temporary file in the target's folder (a TempFile), created with `mode`,
// flushes it to disk and renames it over `path`, so that a crash leaves either the old file or
// the new one, never half of one. Returns 1 on success, 0 when any step failed (the target is
// then unchanged). Temporary files of `path` that an interrupted earlier write left behind are
// removed first (RemoveAbandonedTempFiles); no other file beside it is touched.
[[nodiscard]] int WriteFileAtomically(const std::string& path, std::string_view bytes, mode_t mode);
// The same, the temporary file given the owner, group and mode before it takes the file's name;
// 0, with the target unchanged, when they cannot be given (another user's file, for a caller
// that may not give files away).
[[nodiscard]] int WriteFileAtomically(const std::string& path, std::string_view bytes,
                                      const FileAttributes& attributes);
