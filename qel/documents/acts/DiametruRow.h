#pragma once

// Trees of one diameter category by quality class, and what the automatic calculation made of
// them.
struct DiametruRow {
    int id = -1;
    int diametru = 0;  // centimetres
    int clasa1 = 0;
    int clasa2 = 0;
    int clasa3 = 0;
    int clasa4 = 0;
    int pas = 4;  // diameter step of the grid that produced the row: 4 or 2

    // Results of the automatic calculation.
    double volumUnitar = 0.0;  // one tree of this diameter, m3
    int nrArbori = 0;          // the four classes together
    int nrArboriCalitate = 0;  // quality-weighted count
    int nrArboriRest = 0;      // nrArbori - nrArboriCalitate
    double volumCalitate = 0.0;
    double volumRest = 0.0;
};
