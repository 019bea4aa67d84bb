#pragma once

#include "common/records/Record.h"

#include <string>

// A range of transport-note numbers of one series: a declared series or a justification.
class CSerieAvizRecord : public CRecord {
public:
    int id_tip = -1;  // justification kind; not sent for a declared series
    int numar_inceput = 0;
    int numar_sfarsit = 0;
    int id_persoana = -1;
    std::string serie;
};
