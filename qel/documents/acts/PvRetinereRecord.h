#pragma once

#include "common/base/DateTime.h"
#include "common/records/Record.h"
#include "common/records/SpecieRow.h"

#include <string>

// A retention or confiscation report, as its editor hands it to the data layer's load and save.
// The editor builds one for each load and each save; a save whose lines were not touched hands
// over no lines, which a data layer takes as "lines unchanged".
class CPvRetinereRecord : public CRecord {
public:
    int id_tip_judet = -1;
    int id_tip_persoana_fj = -1;  // the legal person that made the retention
    int id_tip_control = -1;
    int tip_retinere = -1;        // 1 "Fizica", 2 "Valorica"
    int id_tip_stare_document = 1;
    std::string numar;
    std::string descriere;
    DateTime data = DateTime::FromOleDays(0);
    SpecieArray lines;
};
