#pragma once

#include "common/records/Record.h"

#include <string>

// A cutting machine.
class CUtilajRecord : public CRecord {
public:
    int id_tip = -1;  // machine kind (id_tip_utilaj)
    double vechime = 0.0;
    double productivitate = 0.0;
    double randament = 0.0;
    int id_persoana = -1;
    std::string denumire;
};
