/*
 * The record of one depot's stock statement for a year and month, with its species lines.
 */
#pragma once

#include "common/records/Record.h"
#include "common/records/SpecieRow.h"

// A monthly stock statement (STOCURI).
class CStocRecord : public CRecord {
public:
    int anul = 0;
    int luna = 0;
    int id_tip_gestiune = -1;
    int id_tip_stare_document = 1;
    SpecieArray lines;
};
