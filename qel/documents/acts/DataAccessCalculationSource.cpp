/*
 * Adapts the calculation-source interface to the program's CDataAccess: each method hands its
 * arguments unchanged to the data-access method of the same name. No value is checked or converted
 * on the way, so results and failures are whatever CDataAccess produces.
 */
#include "qel/documents/acts/DataAccessCalculationSource.h"

#include "qel/data/DataAccess.h"

// The array sizes fix how many coefficients each lookup hands over: 3, 7, 5, 3 and 4. The caller's
// array goes on by reference.
void DataAccessCalculationSource::GetHeightExponentCoefficients(double ratio, int speciesId,
                                                                std::array<double, 3>& a)
{
    db_.GetHeightExponentCoefficients(ratio, speciesId, a);
}

void DataAccessCalculationSource::GetHeightCurveCoefficients(double ratio, int speciesId,
                                                             std::array<double, 7>& b)
{
    db_.GetHeightCurveCoefficients(ratio, speciesId, b);
}

void DataAccessCalculationSource::GetVolumeCoefficients(int speciesId, std::array<double, 5>& c)
{
    db_.GetVolumeCoefficients(speciesId, c);
}

void DataAccessCalculationSource::GetQualityClassCoefficients(int speciesId,
                                                              std::array<double, 3>& k)
{
    db_.GetQualityClassCoefficients(speciesId, k);
}

void DataAccessCalculationSource::GetCentralHeightCoefficients(int speciesId,
                                                               std::array<double, 4>& d)
{
    db_.GetCentralHeightCoefficients(speciesId, d);
}

void DataAccessCalculationSource::SaveSpecieCalculation(int speciesId, QelSpecieRow& row)
{
    // The interface takes the row by reference and the data access takes a pointer, so the address
    // of the caller's row is passed.
    db_.SaveSpecieCalculation(speciesId, &row);
}
