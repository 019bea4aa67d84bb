/*
 * Converts an act's management units between the stored shape and the working shape used by the
 * editor's lists and the calculation. BuildQelUaRows goes from stored to working and
 * CopyQelUaRowsBack goes back, each species passing through WorkingSpecie or StoredSpecie. Both
 * clear the record's vectors first, so the two shapes keep the same count and order.
 */
#include "qel/documents/acts/QelRowConversion.h"

#include <cmath>
#include <limits>

namespace {

// Truncates towards zero; a count outside the int range (or not a number) is held at the
// nearest end instead of overflowing.
int TruncatedCount(double value)
{
    // NaN compares false with both limits below, so it has to be caught first; it becomes 0.
    if (std::isnan(value))
        return 0;
    // Comparing as doubles keeps an out-of-range value away from the int cast, which would be
    // undefined; 3e9, for example, becomes 2147483647.
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

QelSpecieRow WorkingSpecie(const QelSpecieRecord& stored, bool automatic)
{
    QelSpecieRow row;
    row.id = stored.id;
    row.code = stored.code;
    row.name = stored.name;
    row.diametruMediu = stored.diametruMediu;
    row.diametruCalculat = stored.diametruCalculat;
    row.inaltimeMedie = stored.inaltimeMedie;
    row.inaltimeCalculata = stored.inaltimeCalculata;
    row.varsta = stored.varsta;
    row.volumMediu = stored.volumMediu;
    row.crestere = stored.crestere;
    row.volumTotal = stored.volumBrut;
    row.nrArbori = TruncatedCount(stored.nrArbori);
    row.sortimente = stored.sortimente;
    // For a manual act the working diameter rows stay empty.
    if (automatic)
        row.diametre = stored.calcul.diametre;
    return row;
}

QelSpecieRecord StoredSpecie(const QelSpecieRow& row, bool automatic)
{
    QelSpecieRecord stored;
    stored.id = row.id;
    stored.code = row.code;
    stored.name = row.name;
    stored.diametruMediu = row.diametruMediu;
    stored.diametruCalculat = row.diametruCalculat;
    stored.inaltimeMedie = row.inaltimeMedie;
    stored.inaltimeCalculata = row.inaltimeCalculata;
    stored.varsta = row.varsta;
    stored.volumMediu = row.volumMediu;
    stored.crestere = row.crestere;
    stored.volumBrut = row.volumTotal;
    // The count is stored as a double, but the division below uses the int. For example, 12.6 m3
    // over 42 trees gives a mean volume of 0.3 m3. That value replaces the copied mean volume only
    // for an automatic act.
    stored.nrArbori = row.nrArbori;
    // A species without trees has no volume per tree; 0 instead of dividing by zero.
    if (automatic)
        stored.volumMediu = row.nrArbori != 0 ? stored.volumBrut / row.nrArbori : 0.0;
    stored.sortimente = row.sortimente;
    // Diameter rows are stored whatever the calculation type.
    stored.calcul.diametre = row.diametre;
    return stored;
}

}  // namespace

void BuildQelUaRows(CQelRecord& record)
{
    const bool automatic = record.tip_calcul == CQelRecord::kCalculAutomat;
    record.uaRows.clear();
    for (const QelUaRecord& stored : record.uas) {
        QelUaRow row;
        row.id = stored.id_ua;
        // The UP id comes from the act, so every row gets the same one.
        row.id_tip_up = record.id_tip_up;
        // Every row starts with method 1, the mean basal-area diameter method, whatever the
        // record's metoda_calcul holds.
        row.metodaCalcul = 1;
        row.suprafata = stored.suprafata;
        row.panta = stored.panta;
        row.suprafataRegenerare = stored.suprafataRegenerare;
        row.procentRegenerare = stored.procentRegenerare;
        row.inaltime = stored.inaltime;
        row.compozitie = stored.compozitie;
        row.cod = stored.cod;
        // The code is kept in text2 as well. CopyQelUaRowsBack stores text2, and the calculation's
        // messages name the UA by it.
        row.text2 = stored.cod;
        for (const QelSpecieRecord& specie : stored.specii)
            row.specii.push_back(WorkingSpecie(specie, automatic));
        record.uaRows.push_back(std::move(row));
    }
}

void CopyQelUaRowsBack(CQelRecord& record, const std::vector<QelUaRow>& rows, bool automatic)
{
    record.uas.clear();
    record.uaRows.clear();
    // With no rows, the record keeps the method it had.
    if (!rows.empty())
        record.metoda_calcul = rows.front().metodaCalcul;
    for (const QelUaRow& row : rows) {
        QelUaRecord stored;
        stored.id_ua = row.id;
        stored.suprafata = row.suprafata;
        stored.suprafataRegenerare = row.suprafataRegenerare;
        stored.procentRegenerare = row.procentRegenerare;
        stored.inaltime = row.inaltime;
        stored.panta = row.panta;
        stored.compozitie = row.compozitie;
        stored.cod = row.text2;
        for (const QelSpecieRow& specie : row.specii)
            stored.specii.push_back(StoredSpecie(specie, automatic));
        // The working row is kept exactly as given, so fields with no stored counterpart, such as
        // metodaCalcul, survive in uaRows.
        record.uaRows.push_back(row);
        record.uas.push_back(std::move(stored));
    }
}
