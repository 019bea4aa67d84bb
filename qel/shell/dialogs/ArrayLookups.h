#pragma once

#include "common/records/SpecieRow.h"
#include "qel/data/DataAccess.h"

#include <span>
#include <string>

// Lookups in the small arrays the dialogs keep beside their controls.

// The text of the first element with that id (as FillIdTextArray reads them), "" when none has it.
[[nodiscard]] std::string LookupTextById(std::span<const IdText> items, int id);

// Index of the first species line with that species id, -1 when none.
[[nodiscard]] int FindSpecieRow(const SpecieArray& rows, int specieId);

// Index of the first species line with that species id and that line assortment
// (id_tip_sortiment), -1 when none.
[[nodiscard]] int FindSpecieRowByKeys(const SpecieArray& rows, int specieId, int sortimentId);

// 1 when an element equals the value, else 0.
[[nodiscard]] int ArrayContainsValue(std::span<const unsigned> values, unsigned value);
