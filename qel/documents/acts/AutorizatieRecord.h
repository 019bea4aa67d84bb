#pragma once

#include "common/base/DateTime.h"
#include "common/records/Record.h"
#include "qel/documents/acts/NotaPrelungireRow.h"

#include <string>
#include <vector>

// The exploitation authorisation of one forestry act: who is authorised, its periods, the
// technology and access roads, and its extension notes. The act id is set by the act list.
class CAutorizatieRecord : public CRecord {
public:
    int id_tip_tehnologie_exploatare = -1;
    int id_tip_persoana_fj = -1;  // the authorised legal person
    int id_qel = -1;
    int id_tip_stare_document = 1;
    std::string numar;
    DateTime data;
    DateTime data_predare;
    DateTime pregatire_de_la;
    DateTime pregatire_pina_la;
    DateTime exploatare_de_la;
    DateTime exploatare_pina_la;
    DateTime exploatare2_de_la;
    DateTime exploatare2_pina_la;
    DateTime data_reprimire;
    std::string reprezentant;
    std::string cai_acces;
    std::vector<NotaPrelungireRow> note;
};
