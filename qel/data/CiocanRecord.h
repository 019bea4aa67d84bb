#pragma once

#include "common/records/Record.h"

#include <string>

// A marking hammer.
class CCiocanRecord : public CRecord {
public:
    int id_tip = -1;  // hammer kind (id_tip_ciocan_fel)
    int id_persoana = -1;
    std::string indicativ;
};
