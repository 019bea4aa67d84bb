#pragma once

#include "common/base/DateTime.h"
#include "common/records/Record.h"

#include <string>

// A natural person (stored beside the legal persons in TIP_Persoana_FJ).
class CPersoanaFizicaRecord : public CRecord {
public:
    int id_tip_judet = -1;
    int id_tip_localitate = -1;
    DateTime data_infiintare;  // the person's date; the editor always supplies one
    int id_parinte = -1;       // employer: a legal person's id
    int id_tip_functie = -1;
    std::string denumire;
    std::string cf_cnp_numar;  // personal numeric code (digits)
    std::string bi_serie;
    std::string bi_numar;      // digits
    std::string adresa;
    std::string telefon;
    std::string fax;
    std::string email;
};
