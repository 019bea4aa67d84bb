#pragma once

#include "common/text/FileAttributes.h"
#include "common/text/TempFile.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

// Whole-file reads and crash-safe whole-file writes.

// Reads the whole file into `bytes`; 0 when it cannot be opened or read.
[[nodiscard]] int ReadFileBytes(const std::string& path, std::string& bytes);
// The same for the open file `fd`, from its start whatever its offset; a pipe, or another file
// that cannot be read at an offset, from where it is to its end.
[[nodiscard]] int ReadFileBytes(int fd, std::string& bytes);
// The same, reading at most `maxBytes`: 0 (errno EFBIG, no bytes) for a file that holds more,
// which is read no further than one byte past the bound.
[[nodiscard]] int ReadFileBytes(int fd, std::size_t maxBytes, std::string& bytes);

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

// A new temporary file of `path` (a TempFile) holding `bytes`, given `attributes` (as
// WriteFileAtomically gives them) and flushed to disk, ready to take the file's place; nothing
// (errno telling why, and no file left) when any step failed. Unlike WriteFileAtomically, it
// removes no abandoned temporary file: a caller that shares the file with other writers decides
// when that is safe.
[[nodiscard]] std::optional<TempFile> WriteFlushedTempFile(const std::string& path, std::string_view bytes,
                                                           const FileAttributes& attributes);

// A new, empty temporary file of `path` (a TempFile) that holds `size` bytes of disk space
// beyond its end, so that FillReservedTempFile can fill it with up to that many bytes when the
// disk is full meanwhile; nothing (errno telling why, and no file left) when the space cannot be
// had. A file system that cannot reserve space (some FUSE ones) gives the file without it.
[[nodiscard]] std::optional<TempFile> ReserveTempFile(const std::string& path, off_t size);

// Fills the temporary file `temp`, one that ReserveTempFile made, with `bytes`, gives it
// `attributes` and flushes it to disk, as WriteFlushedTempFile does with a new file; bytes beyond
// the space it holds need more. False (errno telling why) when any step failed: the file must
// then not take the target's place.
[[nodiscard]] bool FillReservedTempFile(TempFile& temp, std::string_view bytes, const FileAttributes& attributes);

// Replaces the file at `path` whole, as WriteFileAtomically does, with the file an ordinary save
// leaves: a link is followed and the file it names replaced; a new file gets the mode any new file
// of the user gets (0666 less the umask, or the folder's default access list); a replaced one
// keeps its mode and, where the caller may set them, its owner and group (GiveAttributesAsAllowed),
// a mode the file system cannot hold (FAT) being no reason to fail. What ResolveFileTarget says
// must not be replaced (a read-only file, a folder, a link loop) is left as it is. 1, or 0 with
// errno telling why; the file is then as it was.
[[nodiscard]] int SaveFileAtomically(const std::string& path, std::string_view bytes);
