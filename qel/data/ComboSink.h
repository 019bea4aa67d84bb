#pragma once

#include <string>
#include <vector>

// What the data layer writes into a combo box: entries of an id and one text per column. The
// window layer's multi-column combo (and its plain combo, which shows the first text and keeps
// the id as item data) implements it; tests implement it in memory.
class ComboSink {
public:
    virtual ~ComboSink() = default;

    // Removes every entry.
    virtual void ResetContent() = 0;
    // Appends an entry; texts[0] is the shown text, further texts fill further columns.
    virtual void AddItem(int id, const std::vector<std::string>& texts) = 0;
};
