#pragma once

#include "qel/documents/acts/PvReprimireRecord.h"

#include <array>
#include <string>
#include <vector>

// What the handover editor decides about its lists and buttons without a window.
namespace pv_reprimire {

// The approval state of a report and the printing state after it: an editor in work may be
// validated, an approved one printed. Other states leave both buttons as they are.
inline constexpr int kStareInLucru = 1;
inline constexpr int kStareAprobat = 3;

struct ButtonStates {
    bool set = false;  // false: leave both buttons as they are
    bool validare = false;
    bool listeaza = false;
};
[[nodiscard]] ButtonStates ButtonsForState(int state);

// A damage as its list shows it: the damage type's text, then quantity, unit value and total
// value ("%.02f").
[[nodiscard]] std::array<std::string, 4> DamageCells(const PrejudiciuRow& damage,
                                                     const std::string& typeText);

// Removes the element at that list position; false when there is none.
template <class T>
bool RemoveAt(std::vector<T>& items, int position)
{
    if (position < 0 || position >= static_cast<int>(items.size()))
        return false;
    items.erase(items.begin() + position);
    return true;
}

}  // namespace pv_reprimire
