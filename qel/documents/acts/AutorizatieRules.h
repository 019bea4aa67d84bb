#pragma once

#include "qel/documents/acts/NotaPrelungireRow.h"

#include <optional>
#include <string>
#include <vector>

// What the authorisation editor decides without a window: the buttons each document state
// enables and the cells of an extension note's row.
namespace qel_acts {

// The document states the authorisation editor tells apart.
inline constexpr int kStareInLucru = 1;
inline constexpr int kStareAprobat = 3;

// "&Aproba" (1028) and "&Listeaza" (1034) for a state; an empty value leaves the button as it is.
struct AutorizatieButtons {
    std::optional<bool> aproba;
    std::optional<bool> listeaza;
};
[[nodiscard]] AutorizatieButtons ButtonsForState(int state);

// One row of the notes list: the period as day/month/year (empty for no date), then the texts
// of the cause, the approving person and the state.
[[nodiscard]] std::vector<std::string> NotaCells(const NotaPrelungireRow& nota,
                                                 const std::string& cauza,
                                                 const std::string& persoana,
                                                 const std::string& stare);

}  // namespace qel_acts
