/*
 * Keeps a stock document's species and assortment lines in the record's own SpecieArray, which it
 * holds by reference. Each species id has one entry, and its assortment lines sit under it. Add
 * either appends to an existing entry or creates a new one at the end. Rows flattens the entries
 * into list order. RemoveRow maps a list position back to a species and an assortment within it by
 * counting in that same order, so the list and the lines must be filled from Rows for positions to
 * match.
 */
#include "qel/documents/StockLines.h"

#include "common/text/DecimalText.h"

StockLines::StockLines(SpecieArray& lines, EmptySpecies emptySpecies)
    : lines_(lines)
    , emptySpecies_(emptySpecies)
{
}

bool StockLines::Add(const Choice& specie, const Choice& sortiment, double quantity,
                     double percent, bool percentAllowed)
{
    // Writing the quantity test as a negation also rejects NaN, because every comparison with NaN
    // is false.
    if (specie.id < 0 || sortiment.id < 0 || !(quantity >= 0.0))
        return false;
    // Outside the firewood case the typed percentage is not checked at all and the line stores 0
    // instead.
    if (percentAllowed && !(percent >= 0.0 && percent <= 100.0))
        return false;

    SortimentRow line;
    line.id = sortiment.id;
    line.name = sortiment.name;
    line.cantitate = quantity;
    line.procent = percentAllowed ? percent : 0.0;

    // A linear search keeps one entry per species id. A new species goes at the end, so the rows
    // of earlier species keep their list positions.
    for (SpecieRow& existing : lines_)
        if (existing.id == specie.id) {
            existing.sortimente.push_back(std::move(line));
            return true;
        }
    SpecieRow added;
    added.id = specie.id;
    added.name = specie.name;
    added.sortimente.push_back(std::move(line));
    lines_.push_back(std::move(added));
    return true;
}

bool StockLines::RemoveRow(int position)
{
    if (position < 0)
        return false;
    int seen = 0;
    // Positions count the assortment lines in Rows order. For example, with species A holding 2
    // lines and B holding 3, position 3 finds B with seen = 2 and erases B's line at index 1.
    for (auto specie = lines_.begin(); specie != lines_.end(); ++specie) {
        const int count = static_cast<int>(specie->sortimente.size());
        if (position < seen + count) {
            specie->sortimente.erase(specie->sortimente.begin() + (position - seen));
            // The return that follows means the species iterator is never used after this erase.
            if (specie->sortimente.empty() && emptySpecies_ == EmptySpecies::Remove)
                lines_.erase(specie);
            return true;
        }
        seen += count;
    }
    return false;
}

std::vector<StockLines::Row> StockLines::Rows() const
{
    std::vector<Row> rows;
    for (std::size_t s = 0; s < lines_.size(); ++s) {
        const SpecieRow& specie = lines_[s];
        for (std::size_t a = 0; a < specie.sortimente.size(); ++a) {
            const SortimentRow& sortiment = specie.sortimente[a];
            // The species index travels with each row, and the block uses it as the list row's
            // data.
            rows.push_back({s, a,
                            {specie.name, sortiment.name, FormatNumber(sortiment.cantitate),
                             FormatNumber(sortiment.procent)}});
        }
    }
    return rows;
}

std::string StockLines::FormatNumber(double value)
{
    return FixedDecimalText(value, 2);
}
