#pragma once

#include "common/text/FileAttributes.h"

#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>

// Whole-file reads and crash-safe whole-file writes.

// Reads the whole file into `bytes`; 0 when it cannot be opened or read.
[[nodiscard]] int ReadFileBytes(const std::string& path, std::string& bytes);

// Writes `bytes` to a temporary file in the target's folder (a TempFile), created with `mode`,
// flushes it to disk and renames it over `path`, so that a crash leaves either the old file or
// the new one, never half of one. Returns 1 on success, 0 (errno telling why) when any step
// failed; the target is then unchanged. Temporary files of `path` that an interrupted earlier
// write left behind are removed first (RemoveAbandonedTempFiles); no other file beside it is
// touched. `path` itself is replaced: a link there becomes the new file.
[[nodiscard]] int WriteFileAtomically(const std::string& path, std::string_view bytes, mode_t mode);
// The same, the temporary file given the owner, group and mode before it takes the file's name;
// 0, with the target unchanged, when they cannot be given (another user's file, for a caller
// that may not give files away). A file system that holds no modes or owners (FAT) takes the
// file with those it gives every file (GiveAllAttributes).
[[nodiscard]] int WriteFileAtomically(const std::string& path, std::string_view bytes,
                                      const FileAttributes& attributes);

// What a write that may find its target changed came to.
enum class GuardedWriteResult {
    Written,
    TargetChanged, // the target was left as it is, for the caller to read again and write anew
    Failed,        // errno tells why; the target is unchanged
};
// WriteFileAtomically with the given attributes, asking `targetUnchanged` right before the
// written and flushed temporary file takes the target's name: when it answers false, the
// temporary file is removed and the target left as another writer made it. A writer that read
// the target, changed it and writes it back so does not put back the file as it read it over one
// that another writer put in its place meanwhile; only a replace between the answer and the
// rename, an instant apart, goes unseen. An empty `targetUnchanged` asks nothing.
[[nodiscard]] GuardedWriteResult WriteFileAtomicallyIfUnchanged(const std::string& path, std::string_view bytes,
                                                                const FileAttributes& attributes,
                                                                const std::function<bool()>& targetUnchanged);

// Replaces the file at `path` whole, as WriteFileAtomically does, with the file an ordinary save
// leaves: a link is followed and the file it names replaced; a new file gets the mode any new file
// of the user gets (0666 less the umask, or the folder's default access list); a replaced one
// keeps its mode and, where the caller may set them, its owner and group (GiveAttributesAsAllowed),
// a mode the file system cannot hold (FAT) being no reason to fail. What ResolveFileTarget says
// must not be replaced (a read-only file, a folder, a link loop) is left as it is. 1, or 0 with
// errno telling why; the file is then as it was.
[[nodiscard]] int SaveFileAtomically(const std::string& path, std::string_view bytes);
