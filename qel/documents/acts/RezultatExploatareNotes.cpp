/*
 * Keeps the exploitation-result editor's notes and its current row in step, with no widgets
 * involved. Line edits go through StockLines on the current row first, and they are repeated on
 * the chosen note only when that first edit succeeds. Note edits append to or erase from notes_
 * and always drop the choice. Every path that writes to notes_ also sets changed_, which the
 * dialog reports through IsChanged().
 */
#include "qel/documents/acts/RezultatExploatareNotes.h"

#include <utility>

RezultatExploatareNotes::RezultatExploatareNotes(RezultatExploatareArray notes)
    : notes_(std::move(notes))
{
    // A new row starts on day 0 of the date numbering, as its own stored value.
    current_.data = DateTime::FromOleDays(0.0);
}

bool RezultatExploatareNotes::IsNote(int index) const
{
    // Negative indexes, -1 among them, fail just like indexes past the end, so chosen_ = -1 always
    // reads as no note.
    return index >= 0 && index < static_cast<int>(notes_.size());
}

void RezultatExploatareNotes::ChooseNote(int index)
{
    if (!IsNote(index)) {
        // An out-of-range index clears the choice but leaves the current row untouched, so its
        // lines are kept.
        chosen_ = -1;
        return;
    }
    chosen_ = index;
    current_ = notes_[static_cast<std::size_t>(index)];
}

bool RezultatExploatareNotes::AddLine(const Choice& specie, const Choice& sortiment,
                                      double quantity, double percent)
{
    // The current row and the chosen note hold the same lines, so the line lands at the same
    // species position in both.
    if (!StockLines(current_.specii, StockLines::EmptySpecies::Keep)
             .Add(specie, sortiment, quantity, percent, true))
        return false;
    // This is reached only after the current row accepted the line, so the note gets exactly the
    // edit its copy got; the second result is ignored because both hold the same lines.
    if (IsNote(chosen_)) {
        (void)StockLines(notes_[static_cast<std::size_t>(chosen_)].specii,
                         StockLines::EmptySpecies::Keep)
            .Add(specie, sortiment, quantity, percent, true);
        // Without a chosen note the edit stays in current_ and nothing in notes_ changes, so the
        // flag is left as it was.
        changed_ = true;
    }
    return true;
}

bool RezultatExploatareNotes::RemoveLine(int position)
{
    if (!StockLines(current_.specii, StockLines::EmptySpecies::Keep).RemoveRow(position))
        return false;
    if (IsNote(chosen_)) {
        (void)StockLines(notes_[static_cast<std::size_t>(chosen_)].specii,
                         StockLines::EmptySpecies::Keep)
            .RemoveRow(position);
        changed_ = true;
    }
    return true;
}

void RezultatExploatareNotes::AddNote(const std::string& serie, const std::string& numar,
                                      const DateTime& data)
{
    current_.serie = serie;
    current_.numar = numar;
    current_.data = data;
    notes_.push_back(current_);
    // The choice is dropped so that later line edits change only the current row and not the note
    // it was copied from; the current row keeps its lines and starts the next note.
    chosen_ = -1;
    changed_ = true;
}

bool RezultatExploatareNotes::RemoveNote(int index)
{
    if (!IsNote(index))
        return false;
    notes_.erase(notes_.begin() + index);
    // Erasing shifts the later notes down, so a kept index could point at another note: with note
    // 2 chosen, removing note 0 would leave index 2 on the former note 3.
    chosen_ = -1;
    changed_ = true;
    return true;
}

std::vector<std::array<std::string, 3>> RezultatExploatareNotes::NoteCells() const
{
    std::vector<std::array<std::string, 3>> cells;
    for (const RezultatExploatareRow& note : notes_)
        cells.push_back({note.serie, note.numar, note.data.Format("%d/%m/%Y")});
    return cells;
}

std::vector<RezultatExploatareNotes::LineRow> RezultatExploatareNotes::LineRows() const
{
    std::vector<LineRow> rows;
    // s is the species line's index, not a list position. Species lines without assortments give
    // no rows, so species [A with 2 lines, B with none, C with 1] give rows with specie 0, 0, 2.
    for (std::size_t s = 0; s < current_.specii.size(); ++s) {
        const SpecieRow& specie = current_.specii[s];
        for (const SortimentRow& sortiment : specie.sortimente)
            rows.push_back({s, {specie.name, sortiment.name,
                                StockLines::FormatNumber(sortiment.cantitate)}});
    }
    return rows;
}
