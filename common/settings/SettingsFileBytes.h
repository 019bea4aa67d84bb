#pragma once

#include <cstddef>
#include <string>

// The largest settings file read. The file holds a few dozen short values, a few KiB; a larger
// one is no settings file, and reading it whole (a device that never ends) would fill memory.
// The savers write no file larger than this (CSettingsFile::EncipheredFile), so that no value
// set can hide the file's others from the readers.
inline constexpr std::size_t kMaxSettingsFileSize = std::size_t{1} << 20;

// Reads the settings file at `path` (links followed) into `bytes`; 0, with no bytes, when it
// cannot be opened or read, when it is anything but a regular file (a FIFO, a device, a folder:
// never waited on, never read), or when it holds more than kMaxSettingsFileSize bytes.
[[nodiscard]] int ReadSettingsFileBytes(const std::string& path, std::string& bytes);
// The same for the open file `fd`, from its start: 0 (errno EFBIG, no bytes) for one that holds
// more than kMaxSettingsFileSize bytes. A regular file whose size says so already is not read at
// all; one that grows while it is read is read no further than one byte past the bound.
[[nodiscard]] int ReadSettingsFileBytes(int fd, std::string& bytes);
