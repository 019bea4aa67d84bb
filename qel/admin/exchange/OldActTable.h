#pragma once

#include "common/base/DateTime.h"

#include <cstdint>
#include <string>
#include <vector>

// One act header of the old DBF act table.
struct OldActRow {
    DateTime data;               // the act date (field 33), null when empty
    DateTime dataInventariere;   // the inventory date (field 13), null when empty
    int anExploatare = 0;        // the exploitation year (field 14), truncated
};

// An old DBF act table as read, or why it was not.
struct OldActTable {
    enum class Status {
        Read,         // rows hold every record not marked deleted
        CannotOpen,   // no file, or not a DBF table
        NotActTable,  // the fields the import reads are missing or of another type
        Damaged,      // the header claims more records than the file holds
        ReadError,    // a record could not be read
    };
    Status status = Status::CannotOpen;
    std::vector<OldActRow> rows;
    std::uint32_t declaredRecords = 0;  // Damaged: what the header claims
    std::uint64_t recordsInFile = 0;    // Damaged: the whole records the file holds
    std::uint32_t failedRecord = 0;     // ReadError: the record, counted from 1
};

// Reads the act headers of an old DBF act table, skipping records marked deleted. Field
// numbers count from 0, as in the old table's layout. Nothing is read from a table whose
// header claims more records than the file holds, or that lacks the date fields 33 and 13 and
// the number field 14; reading stops at the first record that cannot be read.
[[nodiscard]] OldActTable ReadOldActTable(const std::string& path);

inline constexpr int kOldActDateField = 33;
inline constexpr int kOldInventoryDateField = 13;
inline constexpr int kOldYearField = 14;
