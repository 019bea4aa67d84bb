/*
 * Declares the exit document record, with its number, series, date, depot, document state and
 * species lines, on top of CRecord.
 */
#pragma once

#include "common/base/DateTime.h"
#include "common/records/Record.h"
#include "common/records/SpecieRow.h"

#include <string>

// An exit document (Documente_Iesire).
class CDocumentIesireRecord : public CRecord {
public:
    int numar = 0;
    int id_tip_gestiune = -1;
    int id_tip_stare_document = 1;
    std::string serie;
    DateTime data;
    SpecieArray lines;
};
