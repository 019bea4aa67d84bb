#pragma once

#include "qel/documents/acts/QelSpecieRow.h"
#include "common/records/UaRow.h"

#include <string>
#include <vector>

// A management unit of an act in the working shape edited by the calculation; id is the UA.
struct QelUaRow : UaRow {
    int id_tip_up = -1;
    // The stand type chosen for the UA; 1 selects the mean basal-area diameter method, any other
    // value the central-diameter method.
    int metodaCalcul = -1;
    double suprafataRegenerare = 0.0;  // hectares
    double procentRegenerare = 0.0;    // percent
    double inaltime = 0.0;             // metres
    std::string compozitie;
    std::vector<QelSpecieRow> specii;
};
