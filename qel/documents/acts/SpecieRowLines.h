#pragma once

#include "common/records/SpecieRow.h"

#include <array>
#include <string>
#include <vector>

// The one species line that the species dialog edits: the species, and its assortment lines in
// the order they were added. Once the line holds an assortment, its species is fixed.
class SpecieRowLines {
public:
    struct Choice {
        int id = -1;
        std::string name;
    };

    explicit SpecieRowLines(SpecieRow row = {});

    // The line takes the species and gets one more assortment line with its quantity (the same
    // assortment may come twice).
    void Add(const Choice& specie, const Choice& sortiment, double quantity);
    // Removes the assortment line at that position; false when there is none.
    bool Remove(int position);

    // The species a selection must stay on: the line's once it holds an assortment, else -1.
    [[nodiscard]] int LockedSpecie() const;
    // The assortment of the line at that position; -1 when there is none.
    [[nodiscard]] int SortimentAt(int position) const;
    // The list rows: species, assortment, quantity ("%.02f").
    [[nodiscard]] std::vector<std::array<std::string, 3>> Rows() const;

    [[nodiscard]] const SpecieRow& Row() const { return row_; }

private:
    SpecieRow row_;
};
