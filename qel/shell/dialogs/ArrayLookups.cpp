/*
 * Linear searches over small arrays, each returning its first match.
 */
#include "qel/shell/dialogs/ArrayLookups.h"

#include <algorithm>

std::string LookupTextById(std::span<const IdText> items, int id)
{
    // Projects each element onto its id and compares that with the given one.
    const auto it = std::ranges::find(items, id, &IdText::id);
    return it == items.end() ? std::string() : it->text;
}

int FindSpecieRow(const SpecieArray& rows, int specieId)
{
    const auto it = std::ranges::find(rows, specieId, &SpecieRow::id);
    // The row index is the iterator's distance from the start.
    return it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
}

int FindSpecieRowByKeys(const SpecieArray& rows, int specieId, int sortimentId)
{
    const auto it = std::ranges::find_if(rows, [&](const SpecieRow& r) {
        return r.id == specieId && r.id_tip_sortiment == sortimentId;
    });
    return it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
}

int ArrayContainsValue(std::span<const unsigned> values, unsigned value)
{
    // An empty span gives 0.
    return std::ranges::find(values, value) != values.end() ? 1 : 0;
}
