#pragma once

#include "common/base/DateTime.h"
#include "common/records/Record.h"
#include "qel/data/UpRow.h"

#include <string>
#include <vector>

// A property deed (fisa de proprietate): the cadastral number, where the property lies, the act
// that proves it, its owners, its parent deeds and the production units received in property.
// A list sent empty to the save leaves that part of the stored deed as it is.
class CFisaProprietateRecord : public CRecord {
public:
    int id_tip_judet = -1;
    int id_tip_localitate = -1;
    int id_tip_proprietate_act = -1;  // kind of property act
    int id_tip_proprietate_fel = -1;  // kind of property
    int id_persoana = -1;             // the agent that keeps the deed
    std::string nr_cadastral;
    std::string nr_act;
    DateTime data_act;  // null for a new record
    std::vector<unsigned int> parinti;      // parent deed ids
    std::vector<unsigned int> proprietari;  // owner person ids
    std::vector<UpRow> ups;
    std::vector<UpRow> removedUps;  // stored UPs removed in this edit, for the save to delete
};
