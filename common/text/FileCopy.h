#pragma once

#include <string>

// Copies the file at `source` over `target`, whole or not at all, as SaveFileAtomically saves
// (a temporary file beside the target, flushed to disk, renamed over it; links followed, the
// mode of a new file or of the replaced one, a read-only target left alone).
// When `target` names the source file itself (the same path, a link to it, another path to the
// same file) there is nothing to copy: the file is left alone and the copy counts as done.
// Returns 1 on success, 0 when the source cannot be read or the target not written; the target
// is then as it was.
[[nodiscard]] int CopyFileAtomically(const std::string& source, const std::string& target);
