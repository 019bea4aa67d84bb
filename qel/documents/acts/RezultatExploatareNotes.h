#pragma once

#include "qel/documents/StockLines.h"
#include "qel/documents/acts/PvReprimireRecord.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

// What the exploitation-result editor works on, without a window: its own copy of the report's
// transport notes, one current row (the note being put together, or a copy of the note chosen
// in the notes list) and a changed flag that tells whether the copy must go back into the report.
//
// Line edits always change the current row; while the current row is the copy of a chosen note,
// that note gets the same edit and the copy counts as changed. A species line left without
// assortment lines stays in both.
class RezultatExploatareNotes {
public:
    using Choice = StockLines::Choice;

    // One row of the lines list: the species line's index (the row's data) and the species,
    // assortment and quantity ("%.02f").
    struct LineRow {
        std::size_t specie = 0;
        std::array<std::string, 3> cells;
    };

    explicit RezultatExploatareNotes(RezultatExploatareArray notes);

    // A note chosen in the notes list: a copy of it becomes the current row. -1 (no note
    // chosen) leaves the current row as it is and line edits touch only it.
    void ChooseNote(int index);
    [[nodiscard]] int ChosenNote() const { return chosen_; }

    // Appends the assortment line to the species line of that species, or to a new species line.
    // The percentage is kept as given. False, and nothing changed, without a species or an
    // assortment, for a negative quantity or a percentage outside 0 to 100.
    bool AddLine(const Choice& specie, const Choice& sortiment, double quantity, double percent);
    // Removes the assortment line at that position of the lines list; false when there is none.
    bool RemoveLine(int position);

    // The current row takes the series, number and date and a copy of it is appended to the
    // notes (with its id and lines, so a chosen note is listed twice). No note is chosen after.
    void AddNote(const std::string& serie, const std::string& numar, const DateTime& data);
    // Removes the note; false when there is none at that index. No note is chosen after.
    bool RemoveNote(int index);

    [[nodiscard]] const RezultatExploatareArray& Notes() const { return notes_; }
    [[nodiscard]] const RezultatExploatareRow& Current() const { return current_; }
    [[nodiscard]] bool Changed() const { return changed_; }

    // Series, number and date ("%d/%m/%Y") of each note, in order.
    [[nodiscard]] std::vector<std::array<std::string, 3>> NoteCells() const;
    // The current row's assortment lines in list order.
    [[nodiscard]] std::vector<LineRow> LineRows() const;

private:
    [[nodiscard]] bool IsNote(int index) const;

    RezultatExploatareArray notes_;
    RezultatExploatareRow current_;
    int chosen_ = -1;
    bool changed_ = false;
};
