#pragma once

#include "qel/documents/acts/QelUaRecord.h"

#include <string>
#include <vector>

// What the act editor decides without a window: its caption, the locks of each document state
// and the texts of its two lists.
namespace qel_acts {

// Editor modes.
inline constexpr int kModeModify = 0;
inline constexpr int kModeVerify = 1;
inline constexpr int kModeAdd = 2;

// " - Modificare", " - Verificare" or " - Adaugare".
[[nodiscard]] std::string CaptionSuffix(int mode);

// "AUTORIZAT", "REPRIMIT" and "CASAT": the act is read-only and a save stores nothing.
[[nodiscard]] bool IsReadOnlyState(const std::string& stare);

struct ControlLocks {
    bool deedEnabled = true;    // deed combo, "Selecteaza" and UP combo: only for a new act
    bool headerEnabled = true;  // combos, name, damage fields, dates ("APROBAT" locks them)
    bool saveEnabled = true;
};
[[nodiscard]] ControlLocks LocksFor(int actId, const std::string& stare);

// The species list's titles: the fixed ones, the assortment titles given, "V.brut"; a title
// "LS" is shown as "M3" and "M3" as "LS".
[[nodiscard]] std::vector<std::string> SpeciesListTitles(
    const std::vector<std::string>& sortimentTitles);

// One UA list row: code, surface, slope, regeneration surface and share, height, composition.
// The composition, last, takes the room the list has beyond its columns.
inline constexpr int kUaCompozitieColumn = 6;
[[nodiscard]] std::vector<std::string> UaListCells(const QelUaRecord& ua);

// One species list row of `columnCount` cells: name, UA code, the seven measurements, the
// volumes of assortments 8, 9, 10, 11, 12, 17 and 14 counted back from the end, the gross volume
// last. Only the first ten assortment rows are shown.
[[nodiscard]] std::vector<std::string> SpeciesListCells(const QelUaRecord& ua,
                                                        const QelSpecieRecord& specie,
                                                        int columnCount);

// "%.02f".
[[nodiscard]] std::string FormatQuantity(double value);

}  // namespace qel_acts
