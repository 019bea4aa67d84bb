/*
 * Tests reordering sortiment rows by id, deep copying of UA rows, and conversion between an act's
 * stored UAs (uas) and its working rows (uaRows) in both directions. Rows and Ids turn plain id
 * lists into rows and back, so each ordering case compares two int vectors. StoredAct builds one
 * record with one UA and one species. The conversion tests build rows from it with BuildQelUaRows,
 * edit those rows, and write them back with CopyQelUaRowsBack, for both automatic and manual
 * calculation.
 */
#include "qel/documents/acts/QelRecord.h"
#include "qel/documents/acts/QelRowConversion.h"
#include "qel/documents/acts/SortimentOrder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Gives each row name "S"+id and cantitate id*1.5, so a test can tell that a moved row kept its
// own values. For example, id 17 gives "S17" and 25.5.
SortimentArray Rows(const std::vector<int>& ids)
{
    SortimentArray rows;
    for (int id : ids) {
        SortimentRow row;
        row.id = id;
        row.name = "S" + std::to_string(id);
        row.cantitate = id * 1.5;
        rows.push_back(row);
    }
    return rows;
}

// Returns ids in row order, which is all the ordering cases compare.
std::vector<int> Ids(const SortimentArray& rows)
{
    std::vector<int> ids;
    for (const auto& row : rows)
        ids.push_back(row.id);
    return ids;
}

// One table case: ids before the call, anchor id, moved id and expected ids after it. The name
// labels the failure.
struct OrderCase {
    const char* name;
    std::vector<int> before;
    int anchor;
    int moved;
    std::vector<int> after;
};

TEST(SortimentOrder, MoveSortimentAfter)
{
    // Read together, the cases say this. A moved row that lies after the anchor goes right behind
    // it. One that lies before the anchor stays where it is. A missing row is inserted behind the
    // anchor only for id 17. Without an anchor nothing changes. With duplicates, the last anchor
    // and the last moved row count, so {17,12,8,17} becomes {17,12,17,8}.
    const std::vector<OrderCase> cases = {
        {"moved two places on", {12, 8, 17}, 12, 17, {12, 17, 8}},
        {"already right behind", {12, 17}, 12, 17, {12, 17}},
        {"moved before anchor", {17, 8, 12}, 12, 17, {17, 8, 12}},
        {"missing 17 is added", {8, 12}, 12, 17, {8, 12, 17}},
        {"missing 17 added in the middle", {12, 8}, 12, 17, {12, 17, 8}},
        {"no anchor", {8}, 12, 17, {8}},
        {"missing other id is not added", {8, 12}, 12, 13, {8, 12}},
        {"last of duplicate anchors counts", {12, 8, 12, 9, 17}, 12, 17, {12, 8, 12, 17, 9}},
        {"last of duplicate moved counts", {17, 12, 8, 17}, 12, 17, {17, 12, 17, 8}},
    };
    for (const auto& c : cases) {
        SortimentArray rows = Rows(c.before);
        MoveSortimentAfter(rows, c.anchor, c.moved);
        // Streaming c.name makes a failed expectation say which case broke while the loop goes on.
        EXPECT_EQ(Ids(rows), c.after) << c.name;
    }
}

TEST(SortimentOrder, MovedRowKeepsItsValuesAndAddedM3IsEmpty)
{
    SortimentArray rows = Rows({12, 8, 17});
    // {12,8,17} becomes {12,17,8}, so index 1 must be the former row 17 with 17*1.5 = 25.5.
    MoveSortimentAfter(rows, 12, 17);
    EXPECT_EQ(rows[1].name, "S17");
    EXPECT_DOUBLE_EQ(rows[1].cantitate, 25.5);

    // {8,12} has no 17, so a third row is appended behind anchor 12. It is named "M3" with
    // cantitate 0, not built like the Rows helper's rows.
    rows = Rows({8, 12});
    MoveSortimentAfter(rows, 12, 17);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].name, "M3");
    EXPECT_DOUBLE_EQ(rows[2].cantitate, 0.0);
}

TEST(SortimentOrder, PullSortimentAfter)
{
    // Unlike MoveSortimentAfter, the moved row is taken even from before the anchor: {13,16,8}
    // becomes {16,13,8}. An absent moved row is never added.
    const std::vector<OrderCase> cases = {
        {"pulled from the front", {13, 14, 16}, 16, 13, {14, 16, 13}},
        {"already behind", {16, 13}, 16, 13, {16, 13}},
        {"directly before", {13, 16, 8}, 16, 13, {16, 13, 8}},
        {"no moved row, nothing added", {14, 16}, 16, 13, {14, 16}},
        {"no anchor", {13, 14}, 16, 13, {13, 14}},
    };
    for (const auto& c : cases) {
        SortimentArray rows = Rows(c.before);
        PullSortimentAfter(rows, c.anchor, c.moved);
        EXPECT_EQ(Ids(rows), c.after) << c.name;
    }
}

// Sets only diametru and clasa1; the other fields keep their defaults.
DiametruRow Diametru(int d, int c1)
{
    DiametruRow row;
    row.diametru = d;
    row.clasa1 = c1;
    return row;
}

// Renaming, reclassing and appending on the copy must leave the source's single species untouched,
// which shows that species and their diameter rows are not shared between copies.
TEST(QelUaRow, CopyDoesNotShareSpecies)
{
    QelUaRow source;
    QelSpecieRow specie;
    specie.name = "Fag";
    specie.diametre.push_back(Diametru(24, 3));
    source.specii.push_back(specie);

    QelUaRow copy = source;
    copy.specii[0].name = "Brad";
    copy.specii[0].diametre[0].clasa1 = 9;
    copy.specii.push_back(specie);

    ASSERT_EQ(source.specii.size(), 1u);
    EXPECT_EQ(source.specii[0].name, "Fag");
    EXPECT_EQ(source.specii[0].diametre[0].clasa1, 3);
}

// A record with one stored UA holding one species that has diameter rows in its calculation row.
CQelRecord StoredAct(int tipCalcul)
{
    CQelRecord record;
    record.id_tip_up = 44;
    record.tip_calcul = tipCalcul;
    QelUaRecord ua;
    ua.id_ua = 7;
    ua.cod = "12A";
    ua.suprafata = 3.5;
    ua.panta = 20;
    ua.suprafataRegenerare = 1.25;
    ua.procentRegenerare = 40;
    ua.inaltime = 22;
    ua.compozitie = "7FA3BR";
    QelSpecieRecord specie;
    specie.id = 3;
    specie.code = "FA";
    specie.name = "Fag";
    specie.diametruMediu = 26;
    specie.diametruCalculat = 24;
    specie.inaltimeMedie = 21;
    specie.inaltimeCalculata = 20;
    specie.varsta = 90;
    specie.volumMediu = 0.6;
    specie.crestere = 2.5;
    specie.volumBrut = 120;
    // A fractional tree count, so the row's integer nrArbori shows truncation (12.7 becomes 12).
    specie.nrArbori = 12.7;
    SortimentRow sortiment;
    sortiment.id = 8;
    sortiment.cantitate = 5;
    specie.sortimente.push_back(sortiment);
    // The diameters sit in the species' calcul part. The conversion tests expect them in a row's
    // diametre only for an automatic act.
    specie.calcul.diametre = {Diametru(20, 4), Diametru(24, 6)};
    ua.specii.push_back(specie);
    record.uas.push_back(ua);
    return record;
}

TEST(QelRowConversion, BuildsWorkingRowsFromStoredUas)
{
    CQelRecord record = StoredAct(CQelRecord::kCalculAutomat);
    // The record's method is 5 on purpose: the built row must still carry metodaCalcul 1, so it is
    // not copied from metoda_calcul.
    record.metoda_calcul = 5;
    record.uaRows.resize(3);  // rebuilt, not appended to
    BuildQelUaRows(record);

    ASSERT_EQ(record.uaRows.size(), 1u);
    const QelUaRow& ua = record.uaRows[0];
    EXPECT_EQ(ua.id, 7);
    EXPECT_EQ(ua.id_tip_up, 44);
    EXPECT_EQ(ua.metodaCalcul, 1);
    EXPECT_EQ(ua.cod, "12A");
    // text2 starts out as the UA's cod.
    EXPECT_EQ(ua.text2, "12A");
    EXPECT_DOUBLE_EQ(ua.suprafata, 3.5);
    EXPECT_DOUBLE_EQ(ua.panta, 20);
    EXPECT_DOUBLE_EQ(ua.suprafataRegenerare, 1.25);
    EXPECT_DOUBLE_EQ(ua.procentRegenerare, 40);
    EXPECT_DOUBLE_EQ(ua.inaltime, 22);
    EXPECT_EQ(ua.compozitie, "7FA3BR");

    ASSERT_EQ(ua.specii.size(), 1u);
    const QelSpecieRow& specie = ua.specii[0];
    EXPECT_EQ(specie.id, 3);
    EXPECT_EQ(specie.code, "FA");
    EXPECT_EQ(specie.name, "Fag");
    EXPECT_DOUBLE_EQ(specie.diametruMediu, 26);
    EXPECT_DOUBLE_EQ(specie.diametruCalculat, 24);
    EXPECT_DOUBLE_EQ(specie.inaltimeMedie, 21);
    EXPECT_DOUBLE_EQ(specie.inaltimeCalculata, 20);
    EXPECT_DOUBLE_EQ(specie.varsta, 90);
    EXPECT_DOUBLE_EQ(specie.volumMediu, 0.6);
    EXPECT_DOUBLE_EQ(specie.crestere, 2.5);
    // The stored volumBrut becomes the row's volumTotal.
    EXPECT_DOUBLE_EQ(specie.volumTotal, 120);
    EXPECT_EQ(specie.nrArbori, 12);  // truncated, not rounded
    ASSERT_EQ(specie.sortimente.size(), 1u);
    EXPECT_DOUBLE_EQ(specie.sortimente[0].cantitate, 5);
    ASSERT_EQ(specie.diametre.size(), 2u);
    EXPECT_EQ(specie.diametre[1].diametru, 24);
}

TEST(QelRowConversion, ManualActCarriesNoDiameterRows)
{
    CQelRecord record = StoredAct(CQelRecord::kCalculManual);
    BuildQelUaRows(record);
    ASSERT_EQ(record.uaRows.at(0).specii.size(), 1u);
    EXPECT_TRUE(record.uaRows[0].specii[0].diametre.empty());
    EXPECT_EQ(record.uaRows[0].specii[0].sortimente.size(), 1u);
}

// Writes back two rows: the edited stored UA, and a new UA 9 whose only species has volume 50 and
// no trees. The record's method is taken from the first row, 3.
TEST(QelRowConversion, CopyBackStoresRowsAndTakesFirstMethod)
{
    CQelRecord record = StoredAct(CQelRecord::kCalculAutomat);
    BuildQelUaRows(record);
    std::vector<QelUaRow> rows = record.uaRows;
    rows[0].metodaCalcul = 3;
    rows[0].text2 = "12B";
    rows[0].specii[0].volumTotal = 100;
    rows[0].specii[0].nrArbori = 8;
    QelUaRow empty;
    empty.id = 9;
    empty.metodaCalcul = 1;
    QelSpecieRow noTrees;
    noTrees.volumTotal = 50;
    empty.specii.push_back(noTrees);
    rows.push_back(empty);

    CopyQelUaRowsBack(record, rows, true);

    EXPECT_EQ(record.metoda_calcul, 3);
    ASSERT_EQ(record.uas.size(), 2u);
    ASSERT_EQ(record.uaRows.size(), 2u);
    EXPECT_EQ(record.uaRows[0].text2, "12B");
    const QelUaRecord& ua = record.uas[0];
    EXPECT_EQ(ua.id_ua, 7);
    // cod is written from the row's text2, while compozitie is kept from the stored UA.
    EXPECT_EQ(ua.cod, "12B");  // the row's second text
    EXPECT_EQ(ua.compozitie, "7FA3BR");
    const QelSpecieRecord& specie = ua.specii.at(0);
    EXPECT_DOUBLE_EQ(specie.volumBrut, 100);
    EXPECT_DOUBLE_EQ(specie.nrArbori, 8);
    // With the third argument true, mean volume is recomputed as volume over trees: 100 / 8 =
    // 12.5.
    EXPECT_DOUBLE_EQ(specie.volumMediu, 12.5);
    // Diameter rows and sortimente of the stored species survive the copy back.
    EXPECT_EQ(specie.calcul.diametre.size(), 2u);
    EXPECT_EQ(specie.sortimente.size(), 1u);
    // No trees: no volume per tree rather than a division by zero.
    EXPECT_DOUBLE_EQ(record.uas[1].specii.at(0).volumMediu, 0.0);
}

// With the third argument false, the typed volumMediu 0.6 stays, although 120 / 12 would give 10.
TEST(QelRowConversion, CopyBackOfManualActKeepsTypedMeanVolume)
{
    CQelRecord record = StoredAct(CQelRecord::kCalculManual);
    BuildQelUaRows(record);
    const std::vector<QelUaRow> rows = record.uaRows;
    CopyQelUaRowsBack(record, rows, false);
    EXPECT_DOUBLE_EQ(record.uas.at(0).specii.at(0).volumMediu, 0.6);
    EXPECT_EQ(record.metoda_calcul, 1);

    // An empty row list empties both uas and uaRows.
    CopyQelUaRowsBack(record, {}, false);
    EXPECT_TRUE(record.uas.empty());
    EXPECT_TRUE(record.uaRows.empty());
    EXPECT_EQ(record.metoda_calcul, 1);  // kept when there is no row
}

}  // namespace
