#pragma once

#include "common/records/Record.h"

#include <string>
#include <vector>

// A depot with the machines assigned to it.
class CGestiuneRecord : public CRecord {
public:
    int id_tip = -1;  // depot kind (id_tip_gestiune_fel)
    int temporara = 0;
    int id_persoana = -1;
    std::string denumire;
    std::string adresa;
    std::vector<unsigned int> utilaje;  // TIP_Utilaj_Date ids
};
