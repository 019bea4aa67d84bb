/*
 * A stored legal person: the CRecord id, reference ids that start at -1 as unset, two DateTime
 * dates, the activitati list of unsigned ids and its text fields.
 */
#pragma once

#include "common/base/DateTime.h"
#include "common/records/Record.h"

#include <string>
#include <vector>

// A legal person.
class CPersoanaJuridicaRecord : public CRecord {
public:
    int id_tip_judet = -1;
    int id_tip_localitate = -1;
    int id_activitate_principala = -1;
    DateTime data_infiintare;
    DateTime data_desfiintare;
    std::vector<unsigned int> activitati;
    int id_parinte = -1;
    std::string denumire;
    std::string cf_atribut;
    std::string cf_cnp_numar;
    std::string nr_registru;
    std::string adresa;
    std::string telefon;
    std::string fax;
    std::string email;
    std::string persoana_contact;
};
