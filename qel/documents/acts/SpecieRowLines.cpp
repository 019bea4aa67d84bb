/*
 * Edits one SpecieRow in place and turns it into list rows; every position is an index into its
 * sortimente vector.
 */
#include "qel/documents/acts/SpecieRowLines.h"

#include "qel/documents/acts/QelActRules.h"

#include <utility>

SpecieRowLines::SpecieRowLines(SpecieRow row)
    : row_(std::move(row))
{
}

void SpecieRowLines::Add(const Choice& specie, const Choice& sortiment, double quantity)
{
    // Every addition overwrites the line's species, so the species passed last wins; the dialog
    // keeps it constant through LockedSpecie.
    row_.id = specie.id;
    row_.name = specie.name;
    SortimentRow line;
    line.id = sortiment.id;
    line.name = sortiment.name;
    line.cantitate = quantity;
    row_.sortimente.push_back(std::move(line));
}

bool SpecieRowLines::Remove(int position)
{
    if (position < 0 || position >= static_cast<int>(row_.sortimente.size()))
        return false;
    row_.sortimente.erase(row_.sortimente.begin() + position);
    return true;
}

int SpecieRowLines::LockedSpecie() const
{
    // Once the last assortment line is removed the species is free again, although row_.id still
    // holds it.
    return row_.sortimente.empty() ? -1 : row_.id;
}

int SpecieRowLines::SortimentAt(int position) const
{
    if (position < 0 || position >= static_cast<int>(row_.sortimente.size()))
        return -1;
    return row_.sortimente[static_cast<std::size_t>(position)].id;
}

std::vector<std::array<std::string, 3>> SpecieRowLines::Rows() const
{
    std::vector<std::array<std::string, 3>> rows;
    for (const SortimentRow& line : row_.sortimente)
        rows.push_back({row_.name, line.name, qel_acts::FormatQuantity(line.cantitate)});
    return rows;
}
