// The act family's lookups and the volume calculation's coefficients on a database freshly
// created without the demo agent: every table is there, the fixed lists are seeded, the rest is
// empty until the agent fills it.
#include "ActsDbSupport.h"

#include "qel/data/AppFolder.h"
#include "qel/documents/acts/AutorizatieDlg.h"
#include "qel/documents/acts/CalculQelDlg.h"
#include "qel/documents/acts/PvReprimireDlg.h"
#include "qel/documents/acts/PvRetinereDlg.h"
#include "qel/documents/acts/QelDlg.h"
#include "qel/documents/acts/RezultatExploatareDlg.h"
#include "qel/documents/acts/SpecieDlg.h"
#include "qel/documents/acts/UaPageDlg.h"
#include "qel/shell/controls/PageTabCtrl.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace tarvo::test {
namespace {

// Name of the database the fixture switches to; the tests below read and write it through access_
// and db_.
constexpr char kFreshDb[] = "qel_acts_fresh";

// Fixture for a database that holds only the seeded lists, so each lookup answers with nothing or
// with its seeded rows.
class FreshDbLookupsTest : public ActsDbTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the switch to kFreshDb happens on top of whatever the
        // base fixture prepares.
        ActsDbTest::SetUp();
        Use(kFreshDb, false);
    }
};

// Each act lookup must answer 1 from FillCombo and bring exactly its seeded rows: two for
// TIP_ARBORET, none for the other nine tables.
TEST_F(FreshDbLookupsTest, EveryActLookupTableAnswers)
{
    // One lookup: the table, the column shown in the combo, and how many rows a fresh database
    // already holds there.
    struct Lookup {
        const char* table;
        const char* display;
        std::size_t seeded;
    };
    for (const Lookup& l : {Lookup{"Tip_Tehnologie_Exploatare", "Denumire", 0},
                            Lookup{"Tip_Natura_Produs", "Denumire", 0},
                            Lookup{"Tip_Tratament_Silvic", "Denumire", 0},
                            Lookup{"Tip_Procedeu_Inventariere", "Denumire", 0},
                            Lookup{"TIP_ARBORET", "Denumire", 2},
                            Lookup{"Tip_Cauze_Prelungire", "Denumire", 0},
                            Lookup{"Tip_Prejudiciu", "Denumire", 0},
                            Lookup{"Tip_Mod_Executie_Exploatare", "Denumire", 0},
                            Lookup{"Tip_UP", "Cod_Up", 0},
                            Lookup{"TIP_UA", "COD_UA", 0}}) {
        CMultiColumnCombo combo;
        // The table name is streamed into the failure text so a failing row says which lookup
        // broke.
        EXPECT_EQ(access_.FillCombo(&combo, l.table, l.display, "ID"), 1) << l.table;
        EXPECT_EQ(combo.State().Entries().size(), l.seeded) << l.table;
    }
    // A failed fill would show a message, so an empty message list after all ten fills means none
    // failed.
    EXPECT_TRUE(messages_.Texts().empty());
}

// The act editor opens on an empty database, then a minimal chain of property, UP and UA rows lets
// the calculation dialog load a UA and show its slope.
TEST_F(FreshDbLookupsTest, ActEditorAndCalculationOpenWithoutAMessage)
{
    {
        // The editor lives in its own scope, so it is destroyed before the rows below are
        // inserted.
        CQelDlg editor(nullptr, access_);
        editor.SetAnimation(false);
        editor.SetMode(2);
        editor.SetAutomat(1);
        editor.show();
        EXPECT_EQ(Item<CMultiColumnCombo>(&editor, 1020)->State().Entries().size(), 0u);
    }
    // Each insert returns its new id, which links the next row: the UP points at the property row
    // and the UA points at the UP.
    const int deed =
        SqlInt("insert into fise_proprietate (nr_cadastral) values ('CAD 1') returning id");
    const int up = SqlInt("insert into tip_up (cod_up, id_fise_proprietate) values ('UP II', " +
                          std::to_string(deed) + ") returning id");
    const int ua = SqlInt("insert into tip_ua (cod_ua, id_tip_up, suprafata, panta_g) values "
                          "('7B', " + std::to_string(up) + ", 3.5, 27.5) returning id");
    CQelRecord record;
    const auto calcul = ShowCalculation(access_, up, record);
    QWidget* page = &calcul->UaPage();
    EXPECT_EQ(Item<CMultiColumnCombo>(page, 1023)->State().Entries().size(), 2u);
    EXPECT_EQ(TextOf(page, 1110), "");  // no UA chosen yet
    // ASSERT because the slope check below needs the UA to be the chosen one; ChooseText returns
    // the id of the row it picked.
    ASSERT_EQ(ChooseText(page, 1021, "7B"), ua);
    // The stored slope of 27.5 is shown with two decimals.
    EXPECT_EQ(TextOf(page, 1110), "27.50");
    // Switching to the other two tabs must not raise a message either.
    calcul->Tabs().SelectPage(1);
    calcul->Tabs().SelectPage(2);
    EXPECT_TRUE(messages_.Texts().empty());
    calcul->reject();
    // Only the property row is deleted here; nothing else is cleaned up explicitly.
    ActsSql(db_, "delete from fise_proprietate where id = " + std::to_string(deed));
}

// The other editors of the act family send their lookups to the new database too: every one
// is answered (empty lists where the agent has not filled them yet), none is logged as failed.
// The authorisation's units are never loaded: the program leaves that lookup undone.
TEST_F(FreshDbLookupsTest, EveryActFamilyEditorOpensWithoutAFailedLookup)
{
    // Each dialog is shown without animation and closed at once, so only the lookups it sends on
    // opening are exercised.
    const auto show = [](CDialogEx& dialog) {
        dialog.SetAnimation(false);
        dialog.show();
        dialog.reject();
    };
    {
        CAutorizatieDlg autorizatie(nullptr, access_);
        show(autorizatie);
        EXPECT_EQ(Item<CMultiColumnCombo>(&autorizatie, 1026)->State().Entries().size(), 0u);
        EXPECT_EQ(Item<CMultiColumnCombo>(&autorizatie, 1029)->State().Entries().size(), 0u);
    }
    // The units message is the one expected text; Forget clears it so the check after the next
    // block sees only the later editors.
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Nu am putut incarca unitatile !"});
    messages_.Forget();
    {
        CPvReprimireDlg reprimire(access_);
        show(reprimire);
        EXPECT_EQ(Item<CMultiColumnCombo>(&reprimire, 1029)->State().Entries().size(), 0u);
        CRezultatExploatareDlg rezultat(access_);
        show(rezultat);
        CPvRetinereDlg retinere(access_);
        show(retinere);
        // The seeded lists: counties and control types.
        EXPECT_GT(Item<CMultiColumnCombo>(&retinere, 1011)->State().Entries().size(), 0u);
        EXPECT_GT(Item<CMultiColumnCombo>(&retinere, 1012)->State().Entries().size(), 0u);
        CSpecieDlg specie(access_);
        show(specie);
    }
    // No message and no SQL error log file means no lookup of these editors failed.
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(ApplicationFolder()) /
                                         "sqlerror.log"));
}

// An array of quiet NaNs, so the test can tell whether a getter wrote any element: a getter that
// finds no row leaves them NaN.
template <std::size_t N>
std::array<double, N> Unfilled()
{
    std::array<double, N> values;
    values.fill(std::numeric_limits<double>::quiet_NaN());
    return values;
}

TEST_F(FreshDbLookupsTest, CoefficientsComeFromTheSpeciesRows)
{
    // Coefficients are looked up by this species id.
    const int species = SqlInt("select id from tip_specii where denumire = 'Brad' and nivel = 3");
    auto c = Unfilled<5>();
    auto k = Unfilled<3>();
    auto d = Unfilled<4>();
    auto a = Unfilled<3>();
    auto b = Unfilled<7>();
    access_.GetVolumeCoefficients(species, c);
    access_.GetQualityClassCoefficients(species, k);
    access_.GetCentralHeightCoefficients(species, d);
    access_.GetHeightExponentCoefficients(1.0, species, a);
    access_.GetHeightCurveCoefficients(1.0, species, b);
    // A new database holds none: nothing is filled and nothing is said.
    for (double v : c)
        EXPECT_TRUE(std::isnan(v));
    // Only the first element of the shorter arrays is checked, since c has already been checked in
    // full.
    EXPECT_TRUE(std::isnan(k[0]) && std::isnan(d[0]) && std::isnan(a[0]) && std::isnan(b[0]));
    EXPECT_TRUE(messages_.Texts().empty());

    const std::string s = std::to_string(species);
    // The rows below give the exponent ranges [none,1.0)→a0 1, [1.0,none)→2, [1.05,none)→3 and
    // [0.8,0.9)→4. For example, 0.85 lies in the first and the last range, and the higher lower
    // bound 0.8 gives 4; 0.9 is outside [0.8,0.9) and falls back to 1.
    ActsSql(db_, "insert into coef_volum values (" + s + ", -4.1, 1.9, 0.05, 0.95, 0.02);"
                 "insert into coef_clase_calitate values (" + s + ", 0.8, 0.6, 0.3);"
                 "insert into coef_inaltime_centrala values (" + s + ", 1, 0.8, 0.02, 0.0001);"
                 "insert into coef_exponent_inaltime (id_tip_specii, raport_min, raport_max, a0, a1, a2)"
                 " values (" + s + ", null, 1.0, 1, 0, 0), (" + s + ", 1.0, null, 2, 0, 0),"
                 " (" + s + ", 1.05, null, 3, 0, 0), (" + s + ", 0.8, 0.9, 4, 0, 0);"
                 "insert into coef_curba_inaltime (id_tip_specii, raport_min, raport_max,"
                 " b0, b1, b2, b3, b4, b5, b6) values (" + s + ", null, null, 0.5, 0.1, 0.2, 0.3,"
                 " 0.4, 0.5, 0.6)");
    access_.GetVolumeCoefficients(species, c);
    EXPECT_EQ(c, (std::array<double, 5>{-4.1, 1.9, 0.05, 0.95, 0.02}));
    access_.GetQualityClassCoefficients(species, k);
    EXPECT_EQ(k, (std::array<double, 3>{0.8, 0.6, 0.3}));
    access_.GetCentralHeightCoefficients(species, d);
    EXPECT_EQ(d, (std::array<double, 4>{1, 0.8, 0.02, 0.0001}));
    // The curve row has no bounds at all, so ratio 0.5 still finds it.
    access_.GetHeightCurveCoefficients(0.5, species, b);
    EXPECT_EQ(b, (std::array<double, 7>{0.5, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6}));

    // The ratio picks its range: the lower bound is included, the upper one is not, and of
    // overlapping ranges the one with the highest lower bound serves.
    struct Case {
        double ratio;
        double a0;
    };
    // Traces: 1.04 is only in [1.0,none) → 2; 1.05 is in both open ranges and the higher lower
    // bound 1.05 gives 3.
    for (const Case& cs : {Case{0.5, 1}, Case{0.85, 4}, Case{0.9, 1}, Case{1.0, 2}, Case{1.04, 2},
                           Case{1.05, 3}, Case{1.2, 3}}) {
        auto exponent = Unfilled<3>();
        access_.GetHeightExponentCoefficients(cs.ratio, species, exponent);
        EXPECT_EQ(exponent[0], cs.a0) << cs.ratio;
    }
    // Another species still has none.
    auto other = Unfilled<5>();
    // The next id is taken to have no rows, so the getter must leave the NaNs untouched.
    access_.GetVolumeCoefficients(species + 1, other);
    EXPECT_TRUE(std::isnan(other[0]));
    EXPECT_TRUE(messages_.Texts().empty());
    // The coefficient tables are emptied so later tests see them as a fresh database has them.
    ActsSql(db_, "delete from coef_volum; delete from coef_clase_calitate; "
                 "delete from coef_inaltime_centrala; delete from coef_exponent_inaltime; "
                 "delete from coef_curba_inaltime");
}

}  // namespace
}  // namespace tarvo::test
