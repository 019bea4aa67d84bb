#pragma once

#include "common/records/NomenclatorRow.h"
#include "common/records/SortimentRow.h"
#include "qel/documents/acts/DiametruRow.h"

#include <vector>

// A species of a management unit in the working shape of an act: id is the species, name its
// name. Held by value, so a copy never shares its diameter or assortment rows.
struct QelSpecieRow : NomenclatorRow {
    int ref1 = -1;  // not read by the editor or the calculation
    int ref2 = -1;
    double diametruMediu = 0.0;      // entered, cm
    double diametruCalculat = 0.0;   // mean basal-area or central diameter, cm
    double inaltimeMedie = 0.0;      // entered, m
    double inaltimeCalculata = 0.0;  // height of the mean tree, m
    double varsta = 0.0;             // years
    double volumMediu = 0.0;         // m3
    double nrArboriCalculat = 0.0;
    double crestere = 0.0;
    double volumTotal = 0.0;  // m3
    // Typed in for a manual act; the grid total for an automatic one.
    int nrArbori = 0;
    std::vector<DiametruRow> diametre;
    SortimentArray sortimente;
};
