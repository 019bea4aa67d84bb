#pragma once

#include <string>

// A management unit (unitate amenajistica) as the act and property-deed editors list it.
// The changed flag is 1 for a UA added in the current edit, 2 for one modified in it.
struct UaRow {
    int id = -1;
    int id2 = -1;
    double suprafata = 0.0;  // hectares
    double panta = 0.0;
    std::string cod;
    std::string text2;  // the act editor keeps the UA code here too
    int modificat = 0;
};
