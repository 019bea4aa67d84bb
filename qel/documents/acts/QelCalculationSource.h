#pragma once

#include "qel/documents/acts/QelSpecieRow.h"

#include <array>

// What the volume calculation asks of the database: the coefficients of the height curves, the
// volume equation and the quality classes per species, and a place for each species' results.
// A getter that has no coefficients leaves its outputs as they are.
class QelCalculationSource {
public:
    QelCalculationSource() = default;
    QelCalculationSource(const QelCalculationSource&) = delete;
    QelCalculationSource& operator=(const QelCalculationSource&) = delete;
    virtual ~QelCalculationSource() = default;

    // a0, a1, a2 of the height-curve exponent for the ratio entered / computed diameter.
    virtual void GetHeightExponentCoefficients(double ratio, int speciesId,
                                               std::array<double, 3>& a) = 0;
    // b0 ... b6 of the height curve for the same ratio.
    virtual void GetHeightCurveCoefficients(double ratio, int speciesId,
                                            std::array<double, 7>& b) = 0;
    // c0 ... c4 of the volume equation.
    virtual void GetVolumeCoefficients(int speciesId, std::array<double, 5>& c) = 0;
    // k2, k3, k4: the weights of quality classes II, III and IV.
    virtual void GetQualityClassCoefficients(int speciesId, std::array<double, 3>& k) = 0;
    // d0 ... d3 of the central-diameter height curve.
    virtual void GetCentralHeightCoefficients(int speciesId, std::array<double, 4>& d) = 0;
    virtual void SaveSpecieCalculation(int speciesId, QelSpecieRow& row) = 0;
};
