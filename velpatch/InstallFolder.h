#pragma once

#include <optional>
#include <string>

// The file that marks an installation folder.
inline constexpr const char* kAgentSettingsFileName = "Tarvo_Agent.cfg";

// The installation folder tried first: TARVO_INSTALL_DIR, else "/opt/tarvo-agent".
[[nodiscard]] std::string DefaultInstallFolder();

// True when the folder holds the agent's settings file.
[[nodiscard]] bool IsInstallFolder(const std::string& folder);

// A name of the file list ('\' or '/' between folders) as a relative path that stays inside the
// folder it is joined to; nothing for an empty or absolute name, a drive letter, or a ".."
// component.
[[nodiscard]] std::optional<std::string> SafeRelativePath(const std::string& name);

// True when the folder of `path` (following links) lies inside `root` (following links).
[[nodiscard]] bool ParentStaysInside(const std::string& root, const std::string& path);
