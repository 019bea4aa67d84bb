#pragma once

#include "common/records/SortimentRow.h"

// Keeps the assortment movedId directly behind anchorId when it lies further on. When several
// rows carry the same id, the last one counts. A missing assortment 17 behind an existing
// anchor is added as "M3" with quantity 0; a moved row already right behind the anchor, or
// before it, stays where it is.
void MoveSortimentAfter(SortimentArray& rows, int anchorId, int movedId);

// Brings the assortment movedId from before anchorId to directly behind it (last match of
// each); nothing changes otherwise, and nothing is added.
void PullSortimentAfter(SortimentArray& rows, int anchorId, int movedId);
