#pragma once

#include "common/base/DateTime.h"
#include "common/records/Record.h"
#include "common/records/SpecieRow.h"

#include <string>

// An entry note (Documente_Intrare).
class CNirRecord : public CRecord {
public:
    int numar = 0;
    int numar_act = 0;  // the accompanying act (the transport note it came with)
    int id_tip_gestiune = -1;
    int id_tip_stare_document = 1;
    std::string serie_act;
    DateTime data;
    DateTime data_act;
    SpecieArray lines;
};
