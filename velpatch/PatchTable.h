#pragma once

#include <string>
#include <vector>

// One database patch: a check query decides between the good and the bad branch; each branch
// runs its SQL text, or the text of its script when the SQL is empty.
struct PatchRecord {
    std::string checkQuery;  // empty: the good branch always runs
    std::string goodValue;
    std::string badValue;
    std::string goodSql;
    std::string badSql;
    std::string goodScript;  // relative to the current folder, '\' as folder separator
    std::string badScript;
    std::string message;     // names the patch in the run log
};

// The updater's fixed list of patches, in the order they run.
[[nodiscard]] std::vector<PatchRecord> FillPatchTable();
