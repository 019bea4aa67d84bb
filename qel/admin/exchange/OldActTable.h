#pragma once

#include "common/base/DateTime.h"

#include <optional>
#include <string>
#include <vector>

// One act header of the old DBF act table.
struct OldActRow {
    DateTime data;               // the act date (field 33), null when empty
    DateTime dataInventariere;   // the inventory date (field 13), null when empty
    int anExploatare = 0;        // the exploitation year (field 14), truncated
};

// Reads the act headers of an old DBF act table, skipping records marked deleted. Field
// numbers count from 0, as in the old table's layout. Nothing when the table cannot be opened.
[[nodiscard]] std::optional<std::vector<OldActRow>> ReadOldActTable(const std::string& path);

inline constexpr int kOldActDateField = 33;
inline constexpr int kOldInventoryDateField = 13;
inline constexpr int kOldYearField = 14;
