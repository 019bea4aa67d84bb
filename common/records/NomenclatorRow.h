#pragma once

#include <string>

// Base of the document line rows: a species or assortment with its name.
struct NomenclatorRow {
    int id = -1;
    int refId = -1;
    int order = 0;
    std::string code;
    std::string name;
    int flags = 0;
};
