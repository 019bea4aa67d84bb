#pragma once

#include "velpatch/PatchTable.h"

#include <string>
#include <vector>

// The script path of a patch record ('\' separators) as a path below the patch folder.
[[nodiscard]] std::string LocalScriptPath(const std::string& patchFolder, const std::string& script);

// The text of a SQL script, "" when the file does not exist. Lines keep their line ends (a
// "--" comment ends at its line); a file that is not UTF-8 is read as windows-1250.
[[nodiscard]] std::string readFile(const std::string& path);

// The message that stops a run when a named script is missing ("" when every script exists);
// it names the last missing one.
[[nodiscard]] std::string MissingScriptMessage(const std::vector<PatchRecord>& table, const std::string& patchFolder);

// The file names of a file list: empty lines and comments ("#" up to the line end) dropped,
// names trimmed.
[[nodiscard]] std::vector<std::string> ParsePatchFileList(const std::string& content);
