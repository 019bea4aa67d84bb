#pragma once

#include "common/records/Record.h"
#include "common/records/SpecieRow.h"

// A sorting report or a sawing report; which one is passed to every load and save as the
// sorting flag (non-zero: sorting report), not stored here.
class CPvTransformareRecord : public CRecord {
public:
    int anul = 0;
    int luna = 0;
    int id_tip_gestiune = -1;            // sorting: its depot; sawing: the log depot
    int id_tip_gestiune_cherestea = -1;  // sawing only
    int id_tip_utilaj_date = -1;         // sawing only: the saw
    int id_tip_stare_document = 1;
    // Species, assortment and quantity on the line itself; result assortments (no percentage)
    // as its assortment lines.
    SpecieArray lines;
};
