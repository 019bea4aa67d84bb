#pragma once

#include "common/base/DateTime.h"
#include "common/records/Record.h"
#include "common/records/SpecieRow.h"

#include <string>
#include <vector>

// A damage found at the handover of a felling parcel; the total value is kept as typed, not
// computed from the quantity and the unit value.
struct PrejudiciuRow {
    int id = -1;
    int id_tip_prejudiciu = -1;
    double cantitate = 0.0;  // cubic metres
    double valoare_unitara = 0.0;
    double valoare_totala = 0.0;
};

using PrejudiciuArray = std::vector<PrejudiciuRow>;

// A transport note with which timber left the parcel, with its species and assortment volumes.
struct RezultatExploatareRow {
    int id = -1;
    std::string serie;
    std::string numar;
    DateTime data;
    SpecieArray specii;
};

using RezultatExploatareArray = std::vector<RezultatExploatareRow>;

// The handover report of a felling parcel for one act, with the exploitation result kept
// inside it. The state is a document-state id (1 in work, 3 approved, ...).
class CPvReprimireRecord : public CRecord {
public:
    int id_persoana_imputernicita = -1;
    int id_persoana_insotitor = -1;
    int id_qel = -1;  // the act; set by the act list
    int id_tip_stare_document = 1;
    std::string numar;
    DateTime data;
    std::string delegat;
    std::string stare_regenerare;
    std::string vinovati;
    std::string alte_masuri;
    double valoare_amenzi = 0.0;
    double valoare_pagube = 0.0;
    // Tip_Mod_Executie_Exploatare ids, in the order they were added (repeats allowed).
    std::vector<unsigned> moduri_executie;
    PrejudiciuArray prejudicii;
    // The timber still on the loading platform.
    SpecieArray stocuri;
    RezultatExploatareArray rezultat;
};
