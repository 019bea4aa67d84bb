/*
 * Checks the shared record types: a SpecieRow copy holds an assortment list of its own, assigning
 * a default row empties it again, and each id and link field, like theSettings.agentPersonId,
 * starts at -1 while the empty dates format as empty text.
 */
#include "common/records/AppSettings.h"
#include "common/records/PersoanaJuridicaRecord.h"
#include "common/records/SpecieRow.h"

#include <gtest/gtest.h>

namespace {

// Builds a row whose assortments have ids from 100 up and quantities of 1.5 times their index; for
// count 2 that is (100, 0.0) and (101, 1.5).
SpecieRow RowWithAssortments(int count)
{
    SpecieRow row;
    row.id = 7;
    row.name = "Stejar";
    for (int i = 0; i < count; ++i) {
        SortimentRow s;
        s.id = 100 + i;
        s.cantitate = 1.5 * i;
        row.sortimente.push_back(s);
    }
    return row;
}

TEST(SharedRecords, SpecieRowCopiesOwnTheirAssortments)
{
    const SpecieRow source = RowWithAssortments(2);
    SpecieRow copy = source;
    // Changing and growing the copy must leave the source's two assortments, the first still at
    // 0.0.
    copy.sortimente[0].cantitate = 99.0;
    copy.sortimente.push_back(SortimentRow{});
    EXPECT_EQ(source.sortimente.size(), 2u);
    EXPECT_EQ(source.sortimente[0].cantitate, 0.0);

    SpecieRow three = RowWithAssortments(3);
    // Assigning a default row must drop all three assortments and bring the id back to -1.
    three = SpecieRow{};
    EXPECT_TRUE(three.sortimente.empty());
    EXPECT_EQ(three.id, -1);
}

TEST(SharedRecords, InitialValues)
{
    const CPersoanaJuridicaRecord p;
    EXPECT_EQ(p.id, -1);
    EXPECT_EQ(p.id_tip_judet, -1);
    EXPECT_EQ(p.id_parinte, -1);
    EXPECT_EQ(p.data_infiintare.Format("%d/%m/%Y"), "");
    EXPECT_EQ(p.data_desfiintare.Format("%d/%m/%Y"), "");
    EXPECT_TRUE(p.activitati.empty());

    const SpecieRow s;
    EXPECT_EQ(s.id_tip_sortiment, -1);
    EXPECT_EQ(s.lineRef, -1);
    const SortimentRow a;
    EXPECT_EQ(a.idSpecieLine, -1);
    EXPECT_EQ(a.refId, -1);
    EXPECT_EQ(theSettings.agentPersonId, -1);
}

}  // namespace
