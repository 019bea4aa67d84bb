#pragma once

#include "qel/documents/acts/DiametruRow.h"
#include "qel/documents/acts/QelSpecieRow.h"

#include <array>
#include <vector>

// The formulas of the act volume calculation. Diameters are in centimetres, heights in metres,
// basal areas in square metres, volumes in cubic metres; lg is the decimal logarithm.

// The constant of the height and form-factor formulas: the decimal value the tables were
// fitted with, not the full-precision e.
inline constexpr double kQelE = 2.718281828;
inline constexpr double kQelPi = 3.14;

// The trees of diameter d (classes I to IV of every diameter row with that diameter) and, in g,
// the basal area of one such tree: (d / 200)^2 x 3.14.
int BasalArea(const QelSpecieRow& row, int d, double& g);

// The basal area summed over the diameter categories, in the order of the rows. A row whose
// diameter equals the one just before is not summed again; diameter 0 is never summed.
struct BasalAreaSum {
    int trees = 0;                   // N
    double total = 0.0;              // G
    std::vector<int> diameters;      // each summed diameter
    std::vector<double> cumulative;  // G so far, after each summed diameter
};
[[nodiscard]] BasalAreaSum SumBasalArea(const QelSpecieRow& row);

// The diameter of the tree with the mean basal area gm: 2 x sqrt(gm / 3.14) x 100.
[[nodiscard]] double MeanBasalAreaDiameter(double meanBasalArea);

// The central diameter: walking from the largest category down, the category whose cumulative
// basal area equals G / 2, or the integer mean of the two categories that enclose G / 2. When
// the first category already holds more than half of G, it is the central one.
// Requires at least one summed diameter.
[[nodiscard]] int CentralDiameter(const std::vector<int>& diameters,
                                  const std::vector<double>& cumulative, double total);

// The volume of one tree: 10^(c0 + c1 lg x + c2 (lg x)^2 + c3 lg y + c4 (lg y)^2).
[[nodiscard]] double UnitVolume(const std::array<double, 5>& c, double diameter, double height);

// The ratio of the volume of a tree of diameter d to that of the mean tree of diameter dg.
[[nodiscard]] double BasalAreaFormFactor(double d, double dg);

// Whether the computed diameter lies within 10 % of the entered one, measured against each of
// them (exactly 10 % passes). Values that give no ratio (0 or not a number) do not pass.
[[nodiscard]] bool IsWithinDiameterTolerance(double computed, double entered);

// Fills the results of one diameter row from the unit volume vd and the quality-class weights
// k2, k3, k4; returns the volume of all its trees (tree count x vd).
double ApplyUnitVolume(DiametruRow& row, double unitVolume, const std::array<double, 3>& k);
