/*
 * Maps a document state to the authorisation editor's button enables, and turns an extension note
 * into the texts of its list row.
 */
#include "qel/documents/acts/AutorizatieRules.h"

namespace qel_acts {

AutorizatieButtons ButtonsForState(int state)
{
    switch (state) {
    case kStareInLucru:
        return {.aproba = true, .listeaza = false};
    case kStareAprobat:
        return {.aproba = false, .listeaza = true};
    // Any other state returns both members empty, so the editor leaves both buttons as they were.
    default:
        return {};
    }
}

std::vector<std::string> NotaCells(const NotaPrelungireRow& nota, const std::string& cauza,
                                   const std::string& persoana, const std::string& stare)
{
    return {nota.de_la.Format("%d/%m/%Y"), nota.pina_la.Format("%d/%m/%Y"), cauza, persoana,
            stare};
}

}  // namespace qel_acts
