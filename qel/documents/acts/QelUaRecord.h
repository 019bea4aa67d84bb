#pragma once

#include "qel/documents/acts/QelSpecieRecord.h"

#include <string>
#include <vector>

// A management unit as an act stores it.
struct QelUaRecord {
    int ref1 = -1;  // not read by the editor or the calculation
    int ref2 = -1;
    int id_ua = -1;
    double suprafata = 0.0;            // "Suprafata", hectares
    double suprafataRegenerare = 0.0;  // "SemHA", hectares
    double procentRegenerare = 0.0;    // "%"
    double inaltime = 0.0;             // "Inaltime", metres
    double panta = 0.0;                // "PantaG"
    std::string compozitie;
    std::vector<QelSpecieRecord> specii;
    std::string cod;  // "Unitate Amenajistica"
    int unused = 0;
};
