/*
 * Maps a handover report's state to the enabled states of its validate and print buttons, and
 * turns a damage into the four texts of its list row.
 */
#include "qel/documents/acts/PvReprimireLists.h"

#include "qel/documents/StockLines.h"

namespace pv_reprimire {

ButtonStates ButtonsForState(int state)
{
    if (state == kStareInLucru)
        return {true, true, false};
    if (state == kStareAprobat)
        return {true, false, true};
    return {};
}

std::array<std::string, 4> DamageCells(const PrejudiciuRow& damage, const std::string& typeText)
{
    return {typeText, StockLines::FormatNumber(damage.cantitate),
            StockLines::FormatNumber(damage.valoare_unitara),
            StockLines::FormatNumber(damage.valoare_totala)};
}

}  // namespace pv_reprimire
