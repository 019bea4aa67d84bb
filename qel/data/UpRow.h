#pragma once

#include "common/records/UaRow.h"

#include <string>
#include <vector>

// A production unit (unitate de productie, UP) of a property deed with its management units.
struct UpRow {
    // What an edit did to the UP, for the save.
    static constexpr int kUnchanged = 0;
    static constexpr int kNew = 1;
    static constexpr int kModified = 2;

    int id = -1;  // -1 for a UP not stored yet
    std::string nr_up;
    std::string denumire;
    std::vector<UaRow> uas;
    std::vector<unsigned int> removedUaIds;  // stored UAs removed in this edit
    int state = kUnchanged;

    // The UA codes, each followed by "; ", in order; a UA whose changed flag is 3 is left out.
    [[nodiscard]] std::string UaSummary() const
    {
        std::string summary;
        for (const UaRow& ua : uas)
            if (ua.modificat != 3)
                summary += ua.cod + "; ";
        return summary;
    }
};
