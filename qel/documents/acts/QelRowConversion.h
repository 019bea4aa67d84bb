#pragma once

#include "qel/documents/acts/QelRecord.h"
#include "qel/documents/acts/QelUaRow.h"

#include <vector>

// Rebuilds the record's working UAs from its stored UAs (run after every load): each UA gets
// the record's UP id and calculation method 1; the stored tree count is truncated to an int;
// diameter rows are carried over only for an automatic act.
void BuildQelUaRows(CQelRecord& record);

// Replaces the record's stored and working UAs by the calculation's UA rows. For an automatic
// act each species' mean volume becomes its gross volume per tree (0 without trees). The
// record's calculation method becomes that of the first row, when there is one.
void CopyQelUaRowsBack(CQelRecord& record, const std::vector<QelUaRow>& rows, bool automatic);
