#pragma once

#include "common/records/SpecieRow.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

// The species and assortment lines of a stock document, as the lines block of the editors
// shows and changes them: one species line per species, its assortment lines in the order
// they were added (the same assortment may be added twice). The lines live in the document's
// record; this class works on them in place.
class StockLines {
public:
    // What "Sterge" does to a species line left without assortment lines: the transport note
    // drops it; the other documents keep it, and save it as a species without assortments.
    enum class EmptySpecies { Remove, Keep };

    struct Choice {
        int id = -1;
        std::string name;
    };

    // One row of the lines list, in fill order.
    struct Row {
        std::size_t specie = 0;     // index of the species line (the row's data)
        std::size_t sortiment = 0;  // index of the assortment line within it
        std::array<std::string, 4> cells;  // species, assortment, quantity, percentage
    };

    StockLines(SpecieArray& lines, EmptySpecies emptySpecies);

    // Adds one assortment line with its quantity; the percentage counts only when the
    // assortment may carry firewood (otherwise the line gets 0). False, and nothing added,
    // without a species or an assortment, with a negative quantity or with a percentage outside
    // 0 to 100.
    bool Add(const Choice& specie, const Choice& sortiment, double quantity, double percent,
             bool percentAllowed);

    // Removes the assortment line shown at that position of the list; false when there is none.
    bool RemoveRow(int position);

    void Clear() { lines_.clear(); }

    [[nodiscard]] std::vector<Row> Rows() const;
    [[nodiscard]] bool Empty() const { return lines_.empty(); }
    [[nodiscard]] const SpecieArray& Lines() const { return lines_; }

    // Quantities and percentages as the lists show them: "%.02f".
    [[nodiscard]] static std::string FormatNumber(double value);

private:
    SpecieArray& lines_;
    EmptySpecies emptySpecies_;
};
