/*
 * Computes per-species volumes for each management unit from the tree counts per diameter
 * category. Calculate runs each UA on a copy through CheckUa with the basal-area or central
 * method. CheckUa computes every species on a copy and collects the failing species into one
 * message per kind of failure. It writes the copies back only when none failed. Each species that
 * reaches Finish is totalled and handed to the source's SaveSpecieCalculation at once, before its
 * UA as a whole is judged.
 */
#include "qel/documents/acts/QelVolumeCalculation.h"

#include "qel/data/ShowMessage.h"
#include "qel/documents/acts/VolumeFormulas.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr int kBasalAreaMethod = 1;

const char kToleranceMessage[] =
    "Intre Diametru mediu al suprafetei de baza introdus si cel calculat este o diferenta mai "
    "mare de 10 % ceea ce nu este admis. Corectati eroarea !";
const char kNoTreesMessage[] =
    "Nu sunt introdusi arbori pe categorii de diametre pentru calcul ! ";
const char kNoCoefficientsMessage[] = "Nu am gasit coeficientii de calcul ! ";
const char kUndefinedMessage[] =
    "Datele introduse nu permit calculul volumelor (verificati diametrul si inaltimea medie) ! ";

// The getters leave their outputs untouched when they have no coefficients: start from values
// that no table holds and see whether every one was replaced.
template <std::size_t N>
std::array<double, N> Unfilled()
{
    std::array<double, N> values;
    values.fill(std::numeric_limits<double>::quiet_NaN());
    return values;
}

template <std::size_t N>
bool IsFilled(const std::array<double, N>& values)
{
    return std::none_of(values.begin(), values.end(), [](double v) { return std::isnan(v); });
}

// Evaluates coefficients[0] + coefficients[1]·x + … by Horner's rule, from the highest index down.
// For example, {1, 2, 3} at x = 2 gives (3·2 + 2)·2 + 1 = 17.
double Polynomial(const double* coefficients, std::size_t count, double x)
{
    double value = 0.0;
    for (std::size_t i = count; i-- > 0;)
        value = value * x + coefficients[i];
    return value;
}

}  // namespace

bool QelVolumeCalculation::Calculate(std::vector<QelUaRow>& uaRows)
{
    // UAs are computed on copies and swapped in at the end, so a rejected calculation leaves the
    // caller's rows unchanged.
    std::vector<QelUaRow> computed;
    computed.reserve(uaRows.size());
    for (const QelUaRow& row : uaRows) {
        QelUaRow copy = row;
        const bool passed = copy.metodaCalcul == kBasalAreaMethod ? CheckUaBasalArea(copy)
                                                                 : CheckUaCentral(copy);
        // Later UAs are not checked, so only the first failing UA's messages are shown.
        if (!passed)
            return false;
        computed.push_back(std::move(copy));
    }
    uaRows = std::move(computed);
    return true;
}

bool QelVolumeCalculation::CheckUaBasalArea(QelUaRow& ua)
{
    return CheckUa(ua, Method::BasalArea);
}

bool QelVolumeCalculation::CheckUaCentral(QelUaRow& ua)
{
    return CheckUa(ua, Method::Central);
}

bool QelVolumeCalculation::CheckUa(QelUaRow& ua, Method method)
{
    // Each string gathers the failing species of one kind, so the user sees one message per kind
    // rather than one per species.
    std::string outOfTolerance;
    std::string noTrees;
    std::string noCoefficients;
    std::string undefined;
    std::vector<QelSpecieRow> computed;
    computed.reserve(ua.specii.size());
    // Every species is computed before the verdict, so all failing species of the UA are reported,
    // not just the first.
    for (const QelSpecieRow& specie : ua.specii) {
        QelSpecieRow copy = specie;
        double dg = 0.0;
        double hg = 0.0;
        // The central method has no dg or hg outputs; here they are only passed to the basal-area
        // method.
        const Outcome outcome = method == Method::BasalArea ? ComputeBasalAreaMethod(dg, hg, copy)
                                                            : ComputeCentralMethod(copy);
        const std::string entry = "UA:" + ua.text2 + ";Specia:" + copy.name;
        switch (outcome) {
        case Outcome::Computed:
            // Only a computed species is compared with the entered mean diameter; every other
            // outcome fails already.
            if (!IsWithinDiameterTolerance(copy.diametruCalculat, copy.diametruMediu))
                outOfTolerance += entry;
            break;
        case Outcome::NoTrees:
            noTrees += entry;
            break;
        case Outcome::NoCoefficients:
            noCoefficients += entry;
            break;
        case Outcome::Undefined:
            undefined += entry;
            break;
        }
        computed.push_back(std::move(copy));
    }
    const bool passed =
        outOfTolerance.empty() && noTrees.empty() && noCoefficients.empty() && undefined.empty();
    if (!outOfTolerance.empty())
        ShowMessage(kToleranceMessage + outOfTolerance);
    if (!noTrees.empty())
        ShowMessage(kNoTreesMessage + noTrees);
    if (!noCoefficients.empty())
        ShowMessage(kNoCoefficientsMessage + noCoefficients);
    if (!undefined.empty())
        ShowMessage(kUndefinedMessage + undefined);
    // On failure the UA keeps its original species. Species that reached Finish, however, were
    // already handed to SaveSpecieCalculation.
    if (passed)
        ua.specii = std::move(computed);
    return passed;
}

QelVolumeCalculation::Outcome QelVolumeCalculation::ComputeBasalAreaMethod(double& dg, double& hg,
                                                                           QelSpecieRow& row)
{
    const BasalAreaSum sum = SumBasalArea(row);
    row.nrArboriCalculat = sum.trees;
    // Without trees the mean basal area would be G / 0.
    if (sum.trees <= 0)
        return Outcome::NoTrees;

    const double D = row.diametruMediu;
    const double H = row.inaltimeMedie;
    // sum.total / sum.trees is the mean basal area per tree, turned here into the diameter of a
    // tree with that area.
    dg = MeanBasalAreaDiameter(sum.total / sum.trees);
    // The ratio of entered to computed diameter selects the height coefficients, together with the
    // species id.
    const double ratio = D / dg;

    auto a = Unfilled<3>();
    source_.GetHeightExponentCoefficients(ratio, row.id, a);
    auto b = Unfilled<7>();
    source_.GetHeightCurveCoefficients(ratio, row.id, b);
    auto c = Unfilled<5>();
    source_.GetVolumeCoefficients(row.id, c);
    auto k = Unfilled<3>();
    source_.GetQualityClassCoefficients(row.id, k);
    // A NaN left by any getter means no coefficients were found for this species, and ratio where
    // one applies.
    if (!IsFilled(a) || !IsFilled(b) || !IsFilled(c) || !IsFilled(k))
        return Outcome::NoCoefficients;

    const double p = Polynomial(a.data(), a.size(), dg);
    const double heightCurve = Polynomial(b.data(), b.size(), dg);
    // hg = H / kQelE^t. When the entered diameter equals dg, D/dg is 1, t is 0 and hg equals the
    // entered height H.
    const double t = (std::pow(D / dg, p) - 1.0) * heightCurve;
    hg = H / std::pow(kQelE, t);
    row.diametruCalculat = dg;
    row.inaltimeCalculata = hg;

    const double meanTreeVolume = UnitVolume(c, dg, hg);
    std::vector<double> unitVolumes;
    unitVolumes.reserve(row.diametre.size());
    for (const DiametruRow& diametru : row.diametre)
        unitVolumes.push_back(BasalAreaFormFactor(diametru.diametru, dg) * meanTreeVolume);
    // When dg or hg is not finite, the unit volumes built above are not used and the species
    // counts as undefined.
    if (!std::isfinite(dg) || !std::isfinite(hg))
        return Outcome::Undefined;
    return Finish(row, unitVolumes, k);
}

QelVolumeCalculation::Outcome QelVolumeCalculation::ComputeCentralMethod(QelSpecieRow& row)
{
    const BasalAreaSum sum = SumBasalArea(row);
    row.nrArboriCalculat = sum.trees;
    if (sum.trees <= 0)
        return Outcome::NoTrees;
    // The characteristic diameter comes from the diameters and the cumulative basal area, measured
    // against the total.
    row.diametruCalculat = CentralDiameter(sum.diameters, sum.cumulative, sum.total);

    auto d = Unfilled<4>();
    source_.GetCentralHeightCoefficients(row.id, d);
    auto c = Unfilled<5>();
    source_.GetVolumeCoefficients(row.id, c);
    auto k = Unfilled<3>();
    source_.GetQualityClassCoefficients(row.id, k);
    if (!IsFilled(d) || !IsFilled(c) || !IsFilled(k))
        return Outcome::NoCoefficients;

    const double D = row.diametruMediu;
    // scale = H·f(D)/D², where f is the cubic given by d. A category of diameter D then gets
    // height scale·D²/f(D) = H, the entered height.
    const double scale = row.inaltimeMedie * Polynomial(d.data(), d.size(), D) / (D * D);
    row.inaltimeCalculata = scale;
    std::vector<double> unitVolumes;
    unitVolumes.reserve(row.diametre.size());
    for (const DiametruRow& diametru : row.diametre) {
        const double x = diametru.diametru;
        const double height = scale * x * x / Polynomial(d.data(), d.size(), x);
        unitVolumes.push_back(UnitVolume(c, x, height));
    }
    // A mean diameter of 0 makes D·D zero; the scale is then not finite and the species is
    // undefined.
    if (!std::isfinite(scale))
        return Outcome::Undefined;
    return Finish(row, unitVolumes, k);
}

QelVolumeCalculation::Outcome QelVolumeCalculation::Finish(QelSpecieRow& row,
                                                           const std::vector<double>& unitVolumes,
                                                           const std::array<double, 3>& k)
{
    double total = 0.0;
    // Both callers build unitVolumes from row.diametre in the same order, so the index i matches.
    for (std::size_t i = 0; i < row.diametre.size(); ++i)
        total += ApplyUnitVolume(row.diametre[i], unitVolumes[i], k);
    // A unit volume that is not finite (a logarithm of 0, a curve value of 0) leaves the total
    // without a value; such results are neither shown nor stored.
    if (!std::isfinite(total))
        return Outcome::Undefined;
    // The total is written only when finite, so an undefined species keeps its previous volume.
    row.volumTotal = total;
    // The species is handed over here, before its UA has passed the tolerance check.
    source_.SaveSpecieCalculation(row.id, row);
    return Outcome::Computed;
}
