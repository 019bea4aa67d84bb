/*
 * Checks the act family's pure rules without a database or widgets. LocksFor maps an act id and
 * its state to the controls left enabled. SpeciesListTitles and SpeciesListCells lay out a species
 * row under its titles. GridDiameters, GridRowOfDiameter, StoreTreeCounts and StoreVolumes define
 * the diameter grid and how its values are copied back into a species row. CalculCaption builds
 * the calculation dialog's title.
 */
#include "qel/documents/acts/CalculGrids.h"
#include "qel/documents/acts/QelActRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qel_acts;

namespace {

// Rules the cases show: an unstored act (-1) enables everything in any state. A stored act
// disables the deed. APROBAT locks the header but still allows saving. AUTORIZAT, REPRIMIT and
// CASAT block saving.
TEST(QelActRules, LocksByState)
{
    struct Case {
        int actId;
        const char* stare;
        bool deed;
        bool header;
        bool save;
    };
    const std::vector<Case> cases = {
        {-1, "", true, true, true},
        {5, "", false, true, true},
        {5, "VERIFICAT", false, true, true},
        {5, "APROBAT", false, false, true},
        {-1, "APROBAT", true, true, true},  // not stored yet: nothing to lock
        {5, "AUTORIZAT", false, true, false},
        {5, "REPRIMIT", false, true, false},
        {5, "CASAT", false, true, false},
    };
    for (const auto& c : cases) {
        const ControlLocks locks = LocksFor(c.actId, c.stare);
        EXPECT_EQ(locks.deedEnabled, c.deed) << c.actId << " " << c.stare;
        EXPECT_EQ(locks.headerEnabled, c.header) << c.actId << " " << c.stare;
        EXPECT_EQ(locks.saveEnabled, c.save) << c.actId << " " << c.stare;
    }
}

// Each assortment's quantity equals its id, so every cell shows which assortment landed there; the
// list order has 17 before 14.
QelSpecieRecord SpecieWithSortimente()
{
    QelSpecieRecord specie;
    specie.name = "Fag";
    specie.diametruMediu = 26;
    specie.crestere = 1.5;
    specie.volumBrut = 99.25;
    for (int id : {8, 9, 10, 11, 12, 17, 14, 15}) {
        SortimentRow row;
        row.id = id;
        row.cantitate = id;
        specie.sortimente.push_back(row);
    }
    return specie;
}

// The first nine titles are fixed. The assortment titles follow with M3 moved before LS, then
// "V.brut". There are seven assortment columns, so the quantities 8..14 fill them in list order,
// the eighth (15) has no cell, and volumBrut goes last.
TEST(QelActRules, SpeciesListPutsVolumesUnderTheirTitles)
{
    const std::vector<std::string> titles =
        SpeciesListTitles({"G1", "G2", "G3", "M1", "M2", "LS", "M3"});
    EXPECT_EQ(std::vector<std::string>(titles.begin() + 9, titles.end()),
              (std::vector<std::string>{"G1", "G2", "G3", "M1", "M2", "M3", "LS", "V.brut"}));

    QelUaRecord ua;
    ua.cod = "12A";
    const auto cells =
        SpeciesListCells(ua, SpecieWithSortimente(), static_cast<int>(titles.size()));
    EXPECT_EQ(cells, (std::vector<std::string>{"Fag", "12A", "26.00", "0.00", "0.00", "0.00",
                                               "0.00", "0.00", "1.50", "8.00", "9.00", "10.00",
                                               "11.00", "12.00", "17.00", "14.00", "99.25"}));
}

// 9 fixed columns plus "V.brut" make 10. The volume lands at index 9 and leaves the diameter (2)
// and growth (8) cells as they are.
TEST(QelActRules, VolumesNeverOverwriteMeasurementsWithoutAssortmentColumns)
{
    // With no assortment titles the list holds only the fixed columns and "V.brut".
    const std::vector<std::string> titles = SpeciesListTitles({});
    ASSERT_EQ(titles.size(), 10u);
    const auto cells = SpeciesListCells(QelUaRecord{}, SpecieWithSortimente(), 10);
    EXPECT_EQ(cells[2], "26.00");
    EXPECT_EQ(cells[8], "1.50");
    EXPECT_EQ(cells[9], "99.25");
}

// Step 4 runs 8..120 in (120-8)/4+1 = 29 rows; step 2 runs 6..120 in 58. Rows count from 1 under
// the header, e.g. 24 at step 2 is (24-6)/2+1 = 10. An off-step, too small or too large diameter
// gives -1.
TEST(CalculGrids, GridLayoutByStep)
{
    const auto four = GridDiameters(4);
    ASSERT_EQ(four.size(), 29u);  // with header and total: 31 rows
    EXPECT_EQ(four.front(), 8);
    EXPECT_EQ(four.back(), 120);
    const auto two = GridDiameters(2);
    ASSERT_EQ(two.size(), 58u);  // 60 rows
    EXPECT_EQ(two.front(), 6);

    struct Case {
        int diameter;
        int step;
        int row;
    };
    for (const auto& c : std::vector<Case>{
             {8, 4, 1}, {120, 4, 29}, {6, 2, 1}, {24, 2, 10}, {10, 4, -1}, {4, 2, -1}, {124, 4, -1}})
        EXPECT_EQ(GridRowOfDiameter(c.diameter, c.step), c.row) << c.diameter << "/" << c.step;
}

// Each line is a diameter, four class counts and a total. A zero total drops the line even when
// its counts are non-zero, as 12 cm shows. nrArbori becomes the sum of kept totals, 3+7 = 10,
// replacing 77, and pas takes the step. Empty input clears the list and zeroes the count.
TEST(CalculGrids, StoreTreeCountsKeepsLinesWithATotal)
{
    QelSpecieRow specie;
    specie.diametre.resize(5);
    specie.nrArbori = 77;
    StoreTreeCounts(specie,
                    {{8, {1, 2, 0, 0}, 3}, {12, {4, 0, 0, 0}, 0}, {16, {0, 0, 0, 0}, 0},
                     {20, {0, 5, 1, 1}, 7}},
                    4);
    ASSERT_EQ(specie.diametre.size(), 2u);
    EXPECT_EQ(specie.diametre[0].diametru, 8);
    EXPECT_EQ(specie.diametre[0].clasa2, 2);
    EXPECT_EQ(specie.diametre[1].diametru, 20);
    EXPECT_EQ(specie.diametre[1].clasa4, 1);
    EXPECT_EQ(specie.diametre[1].pas, 4);
    EXPECT_EQ(specie.nrArbori, 10);

    StoreTreeCounts(specie, {}, 2);
    EXPECT_TRUE(specie.diametre.empty());
    EXPECT_EQ(specie.nrArbori, 0);
}

// Values 1..10 sum to 55. A full list keeps its names and takes the values in order, the diameters
// are cleared, and volumMediu is 55/11 = 5. A two-item list is replaced by the standard ten, where
// id 17 sits at index 5 as "M3" with value 6.
TEST(CalculGrids, StoreVolumes)
{
    const std::vector<double> values = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

    QelSpecieRow kept;
    kept.nrArbori = 11;
    kept.sortimente = StandardSortimente();
    kept.sortimente[0].name = "own";
    kept.diametre.resize(2);
    StoreVolumes(kept, values);
    EXPECT_EQ(kept.sortimente[0].name, "own");
    EXPECT_DOUBLE_EQ(kept.sortimente[9].cantitate, 10);
    EXPECT_TRUE(kept.diametre.empty());
    EXPECT_DOUBLE_EQ(kept.volumTotal, 55);
    EXPECT_DOUBLE_EQ(kept.volumMediu, 5);

    QelSpecieRow shortList;  // [17, 8]: replaced by the standard ten
    shortList.sortimente.resize(2);
    shortList.sortimente[0].id = 17;
    shortList.sortimente[1].id = 8;
    StoreVolumes(shortList, values);
    ASSERT_EQ(shortList.sortimente.size(), 10u);
    EXPECT_EQ(shortList.sortimente[5].id, 17);
    EXPECT_EQ(shortList.sortimente[5].name, "M3");
    EXPECT_DOUBLE_EQ(shortList.sortimente[5].cantitate, 6);
    EXPECT_DOUBLE_EQ(shortList.volumMediu, 0);  // no trees: no volume per tree
}

// The flag picks Manual or Automat. The species part appears only when a species is passed, and it
// names the species only when a UA is given too.
TEST(CalculGrids, Captions)
{
    QelUaRow ua;
    ua.cod = "12A";
    QelSpecieRow specie;
    specie.name = "Fag";
    EXPECT_EQ(CalculCaption(true, &ua), "Calcul QEL (Manual) - [UA Selectat: 12A]");
    EXPECT_EQ(CalculCaption(false, nullptr), "Calcul QEL (Automat) - [UA Neselectat]");
    EXPECT_EQ(CalculCaption(false, &ua, &specie),
              "Calcul QEL (Automat) - [UA Selectat: 12A] - [Specie Selectata: Fag]");
    EXPECT_EQ(CalculCaption(true, nullptr, &specie),
              "Calcul QEL (Manual) - [UA Neselectat] - [Specie Neselectata]");
}

}  // namespace
