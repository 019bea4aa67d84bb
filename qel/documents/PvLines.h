#pragma once

#include "common/records/SpecieRow.h"
#include "qel/documents/StockLines.h"

#include <array>
#include <string>
#include <vector>

// The two-level lines of the sorting and sawing reports: input lines (species, assortment and
// quantity on the species line) and, under each, the result assortments it was turned into.
// Works in place on the report's record.
class PvLines {
public:
    using Choice = StockLines::Choice;

    // uniqueInputs: a second input line with the same species and assortment is refused (the
    // sorting report); otherwise it is added as a line of its own (the sawing report).
    PvLines(SpecieArray& lines, bool uniqueInputs);

    // False, and nothing added, without a species or an assortment, with a negative quantity,
    // or for a repeated species and assortment when inputs are unique.
    bool AddInput(const Choice& specie, const Choice& sortiment, double quantity);
    bool RemoveInput(int index);

    // Whether a result of `quantity` still fits under the input line: the input quantity and
    // the results already added count as the lists show them (two decimals), the new quantity
    // as typed. False for an input line that does not exist.
    [[nodiscard]] bool ResultFits(int input, double quantity) const;
    bool AddResult(int input, const Choice& sortiment, double quantity);
    bool RemoveResult(int input, int index);

    // Species, assortment, quantity ("%.02f").
    [[nodiscard]] std::vector<std::array<std::string, 3>> InputRows() const;
    // The input line's species with each result assortment and quantity; none for an input
    // line that does not exist.
    [[nodiscard]] std::vector<std::array<std::string, 3>> ResultRows(int input) const;

    [[nodiscard]] const SpecieArray& Lines() const { return lines_; }

private:
    [[nodiscard]] bool IsInput(int index) const;

    SpecieArray& lines_;
    bool uniqueInputs_;
};
