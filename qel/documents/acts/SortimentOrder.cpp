/*
 * Reorders the rows of one assortment list in place so that one id sits right behind another. Both
 * functions find rows by their last occurrence and copy the moved row before erasing it, since
 * erasing invalidates the reference.
 */
#include "qel/documents/acts/SortimentOrder.h"

#include <cstddef>
#include <iterator>
#include <optional>

namespace {

constexpr int kSortimentM3 = 17;

std::optional<std::size_t> LastIndexOf(const SortimentArray& rows, int id)
{
    // Counting down with i-- > 0 visits size-1 down to 0 and stops at once on an empty array,
    // without wrapping the unsigned index.
    for (std::size_t i = rows.size(); i-- > 0;) {
        if (rows[i].id == id)
            return i;
    }
    return std::nullopt;
}

}  // namespace

void MoveSortimentAfter(SortimentArray& rows, int anchorId, int movedId)
{
    const auto anchor = LastIndexOf(rows, anchorId);
    const auto moved = LastIndexOf(rows, movedId);
    if (!anchor)
        return;
    if (moved) {
        // With the anchor at 1 and the moved row at 4, the row is erased at 4, which leaves the
        // anchor at 1, and reinserted at 2. A moved row at 2 already sits behind the anchor.
        if (*anchor < *moved && *moved - *anchor > 1) {
            const SortimentRow copy = rows[*moved];
            rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(*moved));
            rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(*anchor + 1), copy);
        }
        return;
    }
    if (movedId == kSortimentM3) {
        SortimentRow row;
        row.id = kSortimentM3;
        row.name = "M3";
        row.cantitate = 0.0;
        rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(*anchor + 1), row);
    }
}

void PullSortimentAfter(SortimentArray& rows, int anchorId, int movedId)
{
    const auto anchor = LastIndexOf(rows, anchorId);
    const auto moved = LastIndexOf(rows, movedId);
    if (!anchor || !moved || *moved >= *anchor)
        return;
    // With the anchor at 3 and the moved row at 1, erasing index 1 shifts the anchor to 2, and
    // inserting at 3 puts the row right behind it.
    const SortimentRow copy = rows[*moved];
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(*moved));
    // The anchor moved one place forward, so its former index is now right behind it.
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(*anchor), copy);
}
