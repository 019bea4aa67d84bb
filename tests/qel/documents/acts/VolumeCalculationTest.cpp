/*
 * Checks the volume formulas one step at a time, then QelVolumeCalculation on whole UAs built with
 * scripted coefficients. FakeSource hands out fixed coefficients and records lookups and saved
 * rows, and ScriptedMessages, created first, collects the message texts. Results reach the rows
 * only when every species of a UA passes, and under Calculate only when every UA passes. Rows are
 * saved before the diameter comparison.
 */
#include "qel/data/DataAccess.h"
#include "qel/documents/acts/DataAccessCalculationSource.h"
#include "qel/documents/acts/QelVolumeCalculation.h"
#include "qel/documents/acts/VolumeFormulas.h"

#include "ScriptedMessages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

// Opens each tolerance failure message; one 'UA:<code>;Specia:<name>' piece per failing species
// follows it with no separator.
const std::string kTolerancePrefix =
    "Intre Diametru mediu al suprafetei de baza introdus si cel calculat este o diferenta mai "
    "mare de 10 % ceea ce nu este admis. Corectati eroarea !";

// Coefficients chosen so that results can be worked out by hand: height exponent 1 and height
// curve 10 (a mean tree as high as entered when D = dg), volume d^2 h / 10^4, every quality class
// counted whole, central height curve P(x) = x.
struct Coefficients {
    std::array<double, 3> a{1, 0, 0};
    std::array<double, 7> b{10, 0, 0, 0, 0, 0, 0};
    std::array<double, 5> c{-4, 2, 0, 1, 0};
    std::array<double, 3> k{1, 1, 1};
    std::array<double, 4> d{0, 1, 0, 0};
};

// Gives the same coefficients for any ratio or species. The exponent and central lookups log their
// order in calls, so a test can tell which method ran, and each saved row is copied into saved.
class FakeSource : public QelCalculationSource {
public:
    Coefficients coefficients;
    // When false, GetVolumeCoefficients leaves c as it was passed in, which the calculation
    // reports as missing coefficients.
    bool haveVolume = true;
    std::vector<double> ratios;
    std::vector<std::string> calls;
    std::vector<QelSpecieRow> saved;

    void GetHeightExponentCoefficients(double ratio, int, std::array<double, 3>& a) override
    {
        ratios.push_back(ratio);
        calls.push_back("exponent");
        a = coefficients.a;
    }
    void GetHeightCurveCoefficients(double, int, std::array<double, 7>& b) override
    {
        b = coefficients.b;
    }
    void GetVolumeCoefficients(int, std::array<double, 5>& c) override
    {
        if (haveVolume)
            c = coefficients.c;
    }
    void GetQualityClassCoefficients(int, std::array<double, 3>& k) override
    {
        k = coefficients.k;
    }
    void GetCentralHeightCoefficients(int, std::array<double, 4>& d) override
    {
        calls.push_back("central");
        d = coefficients.d;
    }
    void SaveSpecieCalculation(int, QelSpecieRow& row) override { saved.push_back(row); }
};

// clasa1 to clasa4 are tree counts per quality class; the quality split counts clasa1 whole and
// weights the other three by k.
DiametruRow Row(int d, int c1, int c2 = 0, int c3 = 0, int c4 = 0)
{
    DiametruRow row;
    row.diametru = d;
    row.clasa1 = c1;
    row.clasa2 = c2;
    row.clasa3 = c3;
    row.clasa4 = c4;
    return row;
}

// Every species gets id 3, so tests tell them apart only by name.
QelSpecieRow Specie(const std::string& name, double D, double H, std::vector<DiametruRow> rows)
{
    QelSpecieRow specie;
    specie.id = 3;
    specie.name = name;
    specie.diametruMediu = D;
    specie.inaltimeMedie = H;
    specie.diametre = std::move(rows);
    return specie;
}

// cod and text2 both get the code, so a message shows the code whichever of the two it reads.
QelUaRow Ua(const std::string& code, int method, std::vector<QelSpecieRow> species)
{
    QelUaRow ua;
    ua.cod = code;
    ua.text2 = code;
    ua.metodaCalcul = method;
    ua.specii = std::move(species);
    return ua;
}

// Rows 1 and 3 share diameter 24, so the count is 10 + 2 = 12. g is one tree's area, 3.14 x 0.24^2
// / 4 = 0.045216 m^2, and a diameter with no row gives 0.
TEST(VolumeFormulas, BasalAreaCountsEveryRowOfTheDiameter)
{
    const QelSpecieRow specie = Specie("Fag", 24, 20, {Row(24, 1, 2, 3, 4), Row(28, 5), Row(24, 2)});
    double g = 0;
    EXPECT_EQ(BasalArea(specie, 24, g), 12);
    EXPECT_NEAR(g, 0.045216, 1e-12);
    EXPECT_EQ(BasalArea(specie, 32, g), 0);
}

// Rows of one diameter merge into one entry, diameter 0 is skipped wherever it appears, and the
// last cumulative value equals the total.
TEST(VolumeFormulas, SumBasalArea)
{
    struct Case {
        const char* name;
        std::vector<DiametruRow> rows;
        int trees;
        std::vector<int> diameters;
    };
    const std::vector<Case> cases = {
        {"one category", {Row(24, 10)}, 10, {24}},
        {"adjacent rows of one diameter summed once", {Row(24, 3), Row(24, 2), Row(28, 1)}, 6,
         {24, 28}},
        {"diameter 0 never summed", {Row(0, 5), Row(20, 2), Row(0, 4)}, 2, {20}},
        {"no rows", {}, 0, {}},
    };
    for (const auto& c : cases) {
        const BasalAreaSum sum = SumBasalArea(Specie("Fag", 24, 20, c.rows));
        EXPECT_EQ(sum.trees, c.trees) << c.name;
        EXPECT_EQ(sum.diameters, c.diameters) << c.name;
        ASSERT_EQ(sum.cumulative.size(), c.diameters.size()) << c.name;
        if (!sum.cumulative.empty()) {
            EXPECT_DOUBLE_EQ(sum.cumulative.back(), sum.total) << c.name;
        }
    }
}

// The first category whose cumulative count reaches half the total is taken. If it passes half
// strictly and has a predecessor, the two diameters are averaged as integers. For {21, 24} with
// {1, 3}, half is 1.5 and 24 passes it, so (21 + 24) / 2 = 22.5 gives 22. For {3, 4}, the first
// category already passes 2 with no predecessor, so the result is 20.
TEST(VolumeFormulas, CentralDiameter)
{
    struct Case {
        const char* name;
        std::vector<int> diameters;
        std::vector<double> cumulative;
        int central;
    };
    const std::vector<Case> cases = {
        {"half between two categories", {20, 24, 28}, {1, 3, 4}, 22},
        {"half reached exactly", {20, 24, 28}, {1, 2, 4}, 24},
        {"half reached by the first", {20, 24}, {2, 4}, 20},
        {"integer mean truncated", {21, 24}, {1, 3}, 22},
        {"first category over half", {20, 24}, {3, 4}, 20},
        {"single category", {24}, {5}, 24},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CentralDiameter(c.diameters, c.cumulative, c.cumulative.back()), c.central)
            << c.name;
}

// The difference must be at most 10 % of both values, which means of the smaller one. 20 against
// 22 is 10 % of 20 and passes; 20 against 18 is 11.1 % of 18 and fails. An entered 0 fails in both
// cases shown.
TEST(VolumeFormulas, DiameterTolerance)
{
    struct Case {
        double computed;
        double entered;
        bool within;
    };
    const std::vector<Case> cases = {
        {24, 24, true},   {24, 26, true},  // 7.7 % and 8.3 %
        {24, 27, false},                   // 11.1 % and 12.5 %
        {20, 22, true},                    // exactly 10 % of the computed one
        {20, 18, false},                   // 11.1 % of the entered one
        {24, 0, false},   {0, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsWithinDiameterTolerance(c.computed, c.entered), c.within)
            << c.computed << " / " << c.entered;
}

// Equal diameters give form factor 1. MeanBasalAreaDiameter turns one tree's area back into 24 cm.
// With c = {-4, 2, 0, 1, 0}, the unit volume is d^2 h / 10^4, so 900 x 25 / 10^4 = 2.25; in the
// second case the exponent sum 4 gives 10^4.
TEST(VolumeFormulas, FormFactorAndUnitVolume)
{
    EXPECT_DOUBLE_EQ(BasalAreaFormFactor(24, 24), 1.0);
    EXPECT_NEAR(BasalAreaFormFactor(60, 30), 3 * (1.451 - 0.501 + 0.1197) + 1, 1e-12);
    EXPECT_NEAR(BasalAreaFormFactor(20, 40), 0.2905 - 0.162 + 0.186 * 0.2944931, 1e-6);
    EXPECT_NEAR(MeanBasalAreaDiameter(0.045216), 24.0, 1e-9);
    EXPECT_NEAR(UnitVolume({-4, 2, 0, 1, 0}, 30, 25), 2.25, 1e-12);
    EXPECT_NEAR(UnitVolume({-1, 0, 1, 0, 1}, 100, 10), 10000.0, 1e-8);  // -1 + 2^2 + 1^2
}

TEST(VolumeFormulas, QualityClassesSplitTheTrees)
{
    struct Case {
        DiametruRow row;
        std::array<double, 3> k;
        int weighted;
    };
    const std::vector<Case> cases = {
        {Row(24, 3, 2, 0, 1), {0.5, 0, 0.5}, 4},  // 4.5 rounds down
        {Row(24, 2, 1), {0.51, 0, 0}, 3},         // 2.51 rounds up
        {Row(24, 0, 0, 0, 0), {1, 1, 1}, 0},
    };
    for (const auto& c : cases) {
        DiametruRow row = c.row;
        const int n = row.clasa1 + row.clasa2 + row.clasa3 + row.clasa4;
        EXPECT_DOUBLE_EQ(ApplyUnitVolume(row, 0.5, c.k), n * 0.5);
        EXPECT_EQ(row.nrArbori, n);
        EXPECT_EQ(row.nrArboriCalitate, c.weighted);
        EXPECT_EQ(row.nrArboriRest, n - c.weighted);
        EXPECT_DOUBLE_EQ(row.volumUnitar, 0.5);
        EXPECT_DOUBLE_EQ(row.volumCalitate, c.weighted * 0.5);
        EXPECT_DOUBLE_EQ(row.volumRest, (n - c.weighted) * 0.5);
    }
}

// Ten trees at 24 cm make the computed diameter 24. Entered 27 is 12.5 % of 24 away and 21.5 is
// 2.5 / 21.5 = 11.6 % away, so both fail.
TEST(QelVolumeCalculation, SingleCategoryAgainstEnteredDiameter)
{
    struct Case {
        double entered;
        bool passes;
    };
    for (const auto& c : std::vector<Case>{{24, true}, {26, true}, {27, false}, {21.5, false}}) {
        tarvo::test::ScriptedMessages messages;
        FakeSource source;
        QelVolumeCalculation calculation(source);
        QelUaRow ua = Ua("12A", 1, {Specie("Fag", c.entered, 20, {Row(24, 10)})});

        EXPECT_EQ(calculation.CheckUaBasalArea(ua), c.passes) << c.entered;
        ASSERT_EQ(source.saved.size(), 1u);  // handed over before the comparison
        EXPECT_DOUBLE_EQ(source.saved[0].nrArboriCalculat, 10);
        EXPECT_NEAR(source.saved[0].diametruCalculat, 24, 1e-9);
        if (c.passes) {
            EXPECT_TRUE(messages.Texts().empty());
            EXPECT_NEAR(ua.specii[0].diametruCalculat, 24, 1e-9);
        } else {
            EXPECT_EQ(messages.Texts(),
                      std::vector<std::string>{kTolerancePrefix + "UA:12A;Specia:Fag"});
            EXPECT_DOUBLE_EQ(ua.specii[0].diametruCalculat, 0);  // left as it was
        }
    }
}

TEST(QelVolumeCalculation, BasalAreaMethodWorkedExample)
{
    FakeSource source;
    source.coefficients.a = {0.5, 0.01, 0};
    source.coefficients.b = {10, 0.5, 0, 0, 0, 0, 0};
    source.coefficients.k = {0.8, 0.5, 0.2};
    QelVolumeCalculation calculation(source);
    QelSpecieRow specie = Specie("Fag", 25, 22, {Row(20, 10), Row(28, 0, 10)});

    double dg = 0;
    double hg = 0;
    ASSERT_EQ(calculation.ComputeBasalAreaMethod(dg, hg, specie),
              QelVolumeCalculation::Outcome::Computed);

    // G = 10 x 3.14 x (0.1^2 + 0.14^2); gm = G / 20; dg = 200 sqrt(0.0148).
    const double expectedDg = 200 * std::sqrt(0.0148);
    EXPECT_NEAR(dg, expectedDg, 1e-9);
    ASSERT_EQ(source.ratios.size(), 1u);
    EXPECT_NEAR(source.ratios[0], 25 / expectedDg, 1e-12);
    // Exponent p = a0 + a1 dg and curve b0 + b1 dg. Since D = 25 exceeds dg (about 24.33), t is
    // positive and hg falls below the entered 22.
    const double p = 0.5 + 0.01 * expectedDg;
    const double t = (std::pow(25 / expectedDg, p) - 1) * (10 + 0.5 * expectedDg);
    const double expectedHg = 22 / std::pow(2.718281828, t);
    EXPECT_NEAR(hg, expectedHg, 1e-9);
    EXPECT_DOUBLE_EQ(specie.diametruCalculat, dg);
    EXPECT_DOUBLE_EQ(specie.inaltimeCalculata, hg);
    EXPECT_DOUBLE_EQ(specie.nrArboriCalculat, 20);

    // Each category's unit volume is the mean tree's d^2 h / 10^4 at dg and hg, times the form
    // factor of its own diameter against dg. That factor is below 1 for the thinner category and
    // above 1 for the thicker.
    const double meanTree = expectedDg * expectedDg * expectedHg / 1e4;
    const double v20 = BasalAreaFormFactor(20, expectedDg) * meanTree;
    const double v28 = BasalAreaFormFactor(28, expectedDg) * meanTree;
    EXPECT_LT(BasalAreaFormFactor(20, expectedDg), 1.0);
    EXPECT_GT(BasalAreaFormFactor(28, expectedDg), 1.0);
    EXPECT_NEAR(specie.diametre[0].volumUnitar, v20, 1e-12);
    EXPECT_NEAR(specie.diametre[1].volumUnitar, v28, 1e-12);
    EXPECT_EQ(specie.diametre[1].nrArboriCalitate, 8);  // 10 x 0.8 in class II
    EXPECT_NEAR(specie.volumTotal, 10 * v20 + 10 * v28, 1e-9);
    ASSERT_EQ(source.saved.size(), 1u);
    EXPECT_DOUBLE_EQ(source.saved[0].volumTotal, specie.volumTotal);
}

// Cumulative counts are 10, 20 and 30, and half is 15, which 24 passes first. The central diameter
// is therefore (20 + 24) / 2 = 22, matching the entered 22, so the UA passes.
TEST(QelVolumeCalculation, CentralMethodWorkedExample)
{
    FakeSource source;
    QelVolumeCalculation calculation(source);
    QelUaRow ua = Ua("7B", 2, {Specie("Brad", 22, 20, {Row(20, 10), Row(24, 10), Row(28, 10)})});

    ASSERT_TRUE(calculation.CheckUaCentral(ua));
    const QelSpecieRow& specie = ua.specii[0];
    EXPECT_DOUBLE_EQ(specie.diametruCalculat, 22);
    EXPECT_DOUBLE_EQ(specie.nrArboriCalculat, 30);
    // P(x) = x: height scale H / D, each tree as high as scale x d, volume d^3 x scale / 10^4.
    const double scale = 20.0 / 22.0;
    EXPECT_NEAR(specie.inaltimeCalculata, scale, 1e-12);
    EXPECT_NEAR(specie.diametre[1].volumUnitar, 13824 * scale / 1e4, 1e-12);
    EXPECT_NEAR(specie.volumTotal, 10 * (8000 + 13824 + 21952) * scale / 1e4, 1e-9);
}

// Fag (30 against 24) and Brad (18 against 24) fail while Molid passes. All three rows are saved
// and both failures go into one message. No species gets results, not even Molid.
TEST(QelVolumeCalculation, EveryFailingSpeciesIsListedInOneMessage)
{
    tarvo::test::ScriptedMessages messages;
    FakeSource source;
    QelVolumeCalculation calculation(source);
    QelUaRow ua = Ua("12A", 1,
                     {Specie("Fag", 30, 20, {Row(24, 10)}), Specie("Molid", 24, 20, {Row(24, 5)}),
                      Specie("Brad", 18, 20, {Row(24, 10)})});
    const QelUaRow before = ua;

    EXPECT_FALSE(calculation.CheckUaBasalArea(ua));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{kTolerancePrefix +
                                                         "UA:12A;Specia:FagUA:12A;Specia:Brad"});
    EXPECT_EQ(source.saved.size(), 3u);
    for (std::size_t i = 0; i < ua.specii.size(); ++i) {
        EXPECT_DOUBLE_EQ(ua.specii[i].diametruCalculat, before.specii[i].diametruCalculat);
        EXPECT_DOUBLE_EQ(ua.specii[i].volumTotal, before.specii[i].volumTotal);
    }
}

// 2A's entered 30 is 25 % away from its computed 24, so Calculate stops at 2A. 1A and 2A were
// saved, 3A was never reached, and 1A's results are not kept either.
TEST(QelVolumeCalculation, CalculateIsAllOrNothing)
{
    tarvo::test::ScriptedMessages messages;
    FakeSource source;
    QelVolumeCalculation calculation(source);
    std::vector<QelUaRow> uas = {
        Ua("1A", 1, {Specie("Fag", 24, 20, {Row(24, 10)})}),
        Ua("2A", 2, {Specie("Brad", 30, 20, {Row(24, 10)})}),  // 24 against 30: rejected
        Ua("3A", 1, {Specie("Molid", 24, 20, {Row(24, 10)})}),
    };

    EXPECT_FALSE(calculation.Calculate(uas));
    EXPECT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(source.saved.size(), 2u);  // the third UA was never computed
    for (const auto& ua : uas)
        EXPECT_DOUBLE_EQ(ua.specii[0].volumTotal, 0);

    // The UA's method picks the calculation: 1 the basal-area one, another the central one.
    source.calls.clear();
    // With 24 entered every UA passes. Under both methods and the default coefficients, the mean
    // tree of 24 cm is 20 m high, so the volume is 10 x 576 x 20 / 10^4 = 11.52.
    uas[1].specii[0].diametruMediu = 24;
    EXPECT_TRUE(calculation.Calculate(uas));
    // Method 1 looks up exponent coefficients and method 2 central ones, one lookup per species
    // here.
    EXPECT_EQ(source.calls, (std::vector<std::string>{"exponent", "central", "exponent"}));
    for (const auto& ua : uas) {
        EXPECT_NEAR(ua.specii[0].volumTotal, 10 * 576 * 20 / 1e4, 1e-9) << ua.cod;
        EXPECT_EQ(ua.specii[0].diametre[0].nrArbori, 10) << ua.cod;
    }
}

// Each input stops the species before anything is saved, under both methods. Each case has its own
// message, with the UA and species appended after a space.
TEST(QelVolumeCalculation, SpeciesThatCannotBeComputedRejectTheUa)
{
    struct Case {
        const char* name;
        QelSpecieRow specie;
        bool haveVolume;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"no trees", Specie("Fag", 24, 20, {Row(24, 0), Row(28, 0)}), true,
         "Nu sunt introdusi arbori pe categorii de diametre pentru calcul ! UA:5C;Specia:Fag"},
        {"no coefficients", Specie("Fag", 24, 20, {Row(24, 10)}), false,
         "Nu am gasit coeficientii de calcul ! UA:5C;Specia:Fag"},
        {"height 0", Specie("Fag", 24, 0, {Row(24, 10)}), true,
         "Datele introduse nu permit calculul volumelor (verificati diametrul si inaltimea "
         "medie) ! UA:5C;Specia:Fag"},
    };
    for (const auto& c : cases) {
        for (int method : {1, 2}) {
            tarvo::test::ScriptedMessages messages;
            FakeSource source;
            source.haveVolume = c.haveVolume;
            QelVolumeCalculation calculation(source);
            std::vector<QelUaRow> uas = {Ua("5C", method, {c.specie})};

            EXPECT_FALSE(calculation.Calculate(uas)) << c.name << " " << method;
            EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.message})
                << c.name << " " << method;
            EXPECT_TRUE(source.saved.empty()) << c.name << " " << method;
            EXPECT_DOUBLE_EQ(uas[0].specii[0].volumTotal, 0) << c.name << " " << method;
        }
    }
}

// A CDataAccess with no further setup yields no coefficients, so Calculate refuses with the
// missing-coefficients message and leaves the species untouched.
TEST(QelVolumeCalculation, DataAccessWithoutCoefficientsRefusesTheCalculation)
{
    tarvo::test::ScriptedMessages messages;
    CDataAccess db;
    DataAccessCalculationSource source(db);
    QelVolumeCalculation calculation(source);
    std::vector<QelUaRow> uas = {Ua("1A", 1, {Specie("Fag", 24, 20, {Row(24, 10)})})};

    EXPECT_FALSE(calculation.Calculate(uas));
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"Nu am gasit coeficientii de calcul ! UA:1A;Specia:Fag"});
    EXPECT_DOUBLE_EQ(uas[0].specii[0].diametruCalculat, 0);
}

}  // namespace
