/*
 * Computes the pieces of the per-species volume calculation from its diameter rows. These are the
 * basal area of each diameter category and their running sum, the mean-basal-area and central
 * diameters, and the unit volume from a five-coefficient logarithmic formula. ApplyUnitVolume then
 * splits each row's trees and volume into a quality part and a rest.
 */
#include "qel/documents/acts/VolumeFormulas.h"

#include "qel/shell/dialogs/NumericText.h"

#include <cmath>
#include <cstddef>

int BasalArea(const QelSpecieRow& row, int d, double& g)
{
    int trees = 0;
    for (const DiametruRow& diametru : row.diametre) {
        if (diametru.diametru == d)
            trees += diametru.clasa1 + diametru.clasa2 + diametru.clasa3 + diametru.clasa4;
    }
    // Example: d = 30 cm gives a radius of 0.15 m and g = 0.0225 × 3.14 = 0.07065 m².
    const double radius = d / 200.0;
    g = radius * radius * kQelPi;
    return trees;
}

BasalAreaSum SumBasalArea(const QelSpecieRow& row)
{
    BasalAreaSum sum;
    int previous = 0;
    for (const DiametruRow& diametru : row.diametre) {
        // Adjacent repeats are skipped because BasalArea already counted every row with that
        // diameter.
        if (diametru.diametru == previous || diametru.diametru == 0)
            continue;
        previous = diametru.diametru;
        double g = 0.0;
        const int n = BasalArea(row, previous, g);
        sum.trees += n;
        sum.total += n * g;
        sum.diameters.push_back(previous);
        sum.cumulative.push_back(sum.total);
    }
    return sum;
}

double MeanBasalAreaDiameter(double meanBasalArea)
{
    return 2.0 * std::sqrt(meanBasalArea / kQelPi) * 100.0;
}

int CentralDiameter(const std::vector<int>& diameters, const std::vector<double>& cumulative,
                    double total)
{
    const double half = total / 2.0;
    // Example: diameters 20, 24, 28 with cumulative 0.3, 0.7, 1.0 and G = 1.0 give half = 0.5.
    // Nothing matches at i = 2, and at i = 1 we have 0.7 > 0.5 > 0.3, so the result is (24 + 20) /
    // 2 = 22.
    for (std::size_t i = cumulative.size(); i-- > 0;) {
        if (cumulative[i] == half)
            return diameters[i];
        if (i >= 1 && cumulative[i] > half && cumulative[i - 1] < half)
            return (diameters[i] + diameters[i - 1]) / 2;
    }
    // No pair encloses G / 2 when the smallest category holds more than half of the basal
    // area (a single category among them): the half then lies in that category.
    return diameters.front();
}

double UnitVolume(const std::array<double, 5>& c, double diameter, double height)
{
    const double lx = std::log10(diameter);
    const double ly = std::log10(height);
    return std::pow(10.0, c[0] + c[1] * lx + c[2] * lx * lx + c[3] * ly + c[4] * ly * ly);
}

double BasalAreaFormFactor(double d, double dg)
{
    const double q = (d / dg) * (d / dg);
    if (d >= dg)
        return (q - 1.0) * (1.451 - 0.0167 * dg + 0.000133 * dg * dg) + 1.0;
    return 1.162 * q - 0.162 + 0.186 * std::pow(kQelE, -4.89 * q);
}

bool IsWithinDiameterTolerance(double computed, double entered)
{
    const double difference = std::fabs(computed - entered);
    // Written so that a ratio that is not a number (0 / 0) fails instead of passing.
    return difference / entered * 100.0 <= 10.0 && difference / computed * 100.0 <= 10.0;
}

double ApplyUnitVolume(DiametruRow& row, double unitVolume, const std::array<double, 3>& k)
{
    const int n = row.clasa1 + row.clasa2 + row.clasa3 + row.clasa4;
    const int s = RoundToInt(row.clasa1 + k[0] * row.clasa2 + k[1] * row.clasa3 + k[2] * row.clasa4);
    row.volumUnitar = unitVolume;
    row.nrArbori = n;
    row.nrArboriCalitate = s;
    row.nrArboriRest = n - s;
    row.volumCalitate = s * unitVolume;
    row.volumRest = (n - s) * unitVolume;
    return n * unitVolume;
}
