/*
 * Implements QelCalculationSource over a CDataAccess reference, so the calculation can take its
 * coefficients from, and save its per-species results through, the program's data access or any
 * other one given.
 */
#pragma once

#include "qel/documents/acts/QelCalculationSource.h"

class CDataAccess;

// The calculation's coefficients and results through the program's data-access object.
class DataAccessCalculationSource : public QelCalculationSource {
public:
    // Only a reference is kept, so the data-access object must outlive this source.
    explicit DataAccessCalculationSource(CDataAccess& db) : db_(db) {}

    void GetHeightExponentCoefficients(double ratio, int speciesId,
                                       std::array<double, 3>& a) override;
    void GetHeightCurveCoefficients(double ratio, int speciesId,
                                    std::array<double, 7>& b) override;
    void GetVolumeCoefficients(int speciesId, std::array<double, 5>& c) override;
    void GetQualityClassCoefficients(int speciesId, std::array<double, 3>& k) override;
    void GetCentralHeightCoefficients(int speciesId, std::array<double, 4>& d) override;
    void SaveSpecieCalculation(int speciesId, QelSpecieRow& row) override;

private:
    // Bound once at construction; every lookup and save goes through it.
    CDataAccess& db_;
};
