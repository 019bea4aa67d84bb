#pragma once

#include "common/records/NomenclatorRow.h"
#include "common/records/SortimentRow.h"
#include "qel/documents/acts/QelSpecieRow.h"

// A species of a management unit as an act stores it; id, code and name are the species'.
struct QelSpecieRecord : NomenclatorRow {
    int ref1 = -1;  // not read
    int ref2 = -1;
    double diametruMediu = 0.0;      // "D.T."
    double diametruCalculat = 0.0;   // "D.C."
    double inaltimeMedie = 0.0;      // "H.T."
    double inaltimeCalculata = 0.0;  // "H.C."
    double varsta = 0.0;
    double volumMediu = 0.0;  // "V.m."
    double nrArbori = 0.0;
    double crestere = 0.0;
    double volumBrut = 0.0;  // "V.brut"
    SortimentArray sortimente;
    // Its diameter rows are the primary data of an automatic act.
    QelSpecieRow calcul;
};
