#pragma once

#include <string>

// What the data layer writes into a tree view: items of a text and an id, each under a parent
// item. The window layer's tree control implements it; tests implement it in memory. No
// operation of the agent's data access fills one.
class TreeSink {
public:
    // A handle of an item of the tree; the control hands them out.
    using Item = int;

    virtual ~TreeSink() = default;

    // The item the control starts with; fillers add under it.
    [[nodiscard]] virtual Item Root() const = 0;
    // Appends an item under `parent` and returns its handle.
    virtual Item InsertItem(const std::string& text, int id, Item parent) = 0;
};
