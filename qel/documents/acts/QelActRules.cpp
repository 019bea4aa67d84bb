/*
 * Window-free rules for the act editor: the caption suffix for each mode, the controls each
 * document state locks, the species list's titles, and the cell texts of the UA and species rows,
 * with every number written with two decimals.
 */
#include "qel/documents/acts/QelActRules.h"

#include "common/text/DecimalText.h"

#include <utility>

namespace qel_acts {

std::string CaptionSuffix(int mode)
{
    // An unknown mode gives an empty suffix, so the caption is just the base title.
    switch (mode) {
    case kModeModify:
        return " - Modificare";
    case kModeVerify:
        return " - Verificare";
    case kModeAdd:
        return " - Adaugare";
    default:
        return "";
    }
}

bool IsReadOnlyState(const std::string& stare)
{
    // The comparison is exact and case-sensitive; any other state text is editable.
    return stare == "AUTORIZAT" || stare == "REPRIMIT" || stare == "CASAT";
}

ControlLocks LocksFor(int actId, const std::string& stare)
{
    ControlLocks locks;
    // The deed controls stay enabled only for an act not yet stored (id -1).
    locks.deedEnabled = actId == -1;
    // "APROBAT" on a stored act locks the header but keeps save. A new act in "APROBAT" falls
    // through to the read-only test, which it fails, so nothing is locked. Read-only states keep
    // the header enabled and only disable save.
    if (stare == "APROBAT" && actId != -1)
        locks.headerEnabled = false;
    else if (IsReadOnlyState(stare))
        locks.saveEnabled = false;
    return locks;
}

std::vector<std::string> SpeciesListTitles(const std::vector<std::string>& sortimentTitles)
{
    std::vector<std::string> titles = {"Specia", "UA",     "D.T.", "D.C.",    "H.T.",
                                       "H.C.",   "Varsta", "V.m.", "Crestere"};
    for (const std::string& title : sortimentTitles) {
        // "LS" and "M3" swap places in the shown titles; every other title passes through
        // unchanged.
        if (title == "LS")
            titles.push_back("M3");
        else if (title == "M3")
            titles.push_back("LS");
        else
            titles.push_back(title);
    }
    // The gross volume title comes last, matching SpeciesListCells, which writes volumBrut into
    // the last column.
    titles.push_back("V.brut");
    return titles;
}

std::string FormatQuantity(double value)
{
    return FixedDecimalText(value, 2);
}

std::vector<std::string> UaListCells(const QelUaRecord& ua)
{
    return {ua.cod,
            FormatQuantity(ua.suprafata),
            FormatQuantity(ua.panta),
            FormatQuantity(ua.suprafataRegenerare),
            FormatQuantity(ua.procentRegenerare),
            FormatQuantity(ua.inaltime),
            ua.compozitie};
}

namespace {

// Where an assortment's volume goes, counted back from the end of the columns; 0 for an
// assortment the list does not show.
int ColumnFromEnd(int sortimentId)
{
    // Pairs of assortment id and place from the end. For 19 columns, assortment 8 (place 8) lands
    // in column 11, assortment 14 (place 2) in column 17, and column 18 holds the gross volume.
    constexpr std::pair<int, int> kPlaces[] = {{8, 8},  {9, 7},  {10, 6}, {11, 5},
                                               {12, 4}, {17, 3}, {14, 2}};
    for (const auto& [id, place] : kPlaces) {
        if (id == sortimentId)
            return place;
    }
    return 0;
}

}  // namespace

std::vector<std::string> SpeciesListCells(const QelUaRecord& ua, const QelSpecieRecord& specie,
                                          int columnCount)
{
    // A count of zero or less gives no cells; set ignores any column outside the vector, so short
    // rows drop texts instead of overflowing.
    std::vector<std::string> cells(static_cast<std::size_t>(columnCount > 0 ? columnCount : 0));
    const auto set = [&cells](int column, std::string text) {
        if (column >= 0 && static_cast<std::size_t>(column) < cells.size())
            cells[static_cast<std::size_t>(column)] = std::move(text);
    };
    set(0, specie.name);
    set(1, ua.cod);
    const double measured[] = {specie.diametruMediu,    specie.diametruCalculat,
                               specie.inaltimeMedie,    specie.inaltimeCalculata,
                               specie.varsta,           specie.volumMediu,
                               specie.crestere};
    // The seven measurements fill columns 2 to 8, right after the name and the UA code.
    for (int i = 0; i < 7; ++i)
        set(2 + i, FormatQuantity(measured[i]));
    // At most the first ten assortment entries are looked at; later ones are not shown.
    const std::size_t shown = specie.sortimente.size() < 10 ? specie.sortimente.size() : 10;
    for (std::size_t i = 0; i < shown; ++i) {
        const int place = ColumnFromEnd(specie.sortimente[i].id);
        // Only past the measurement columns: a short column list must not let a volume
        // overwrite the name or a measurement.
        if (place != 0 && columnCount - place > 8)
            set(columnCount - place, FormatQuantity(specie.sortimente[i].cantitate));
    }
    set(columnCount - 1, FormatQuantity(specie.volumBrut));
    return cells;
}

}  // namespace qel_acts
