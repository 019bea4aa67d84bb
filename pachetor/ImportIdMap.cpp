/*
 * Keeps one id per table name in a linear list: SetAt overwrites a name already present, so each
 * name appears once.
 */
#include "pachetor/ImportIdMap.h"

void CImportIdMap::SetAt(const std::string& table, int id)
{
    for (auto& [name, value] : pairs_) {
        if (name == table) {
            value = id;
            return;
        }
    }
    pairs_.emplace_back(table, id);
}

int CImportIdMap::Lookup(const std::string& table) const
{
    for (const auto& [name, value] : pairs_)
        if (name == table)
            return value;
    // -1 marks a table with no recorded id.
    return -1;
}
