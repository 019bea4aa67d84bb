#pragma once

#include <string>

// The key of the enciphered settings file; the exchange library builds its package key from it.
// Every deliverable reads it here. The environment variable TARVO_SETTINGS_KEY, when set and not
// empty, replaces the built-in value, which every existing installation's files are written under.
// Read once per process.
[[nodiscard]] const std::string& SettingsKey();
