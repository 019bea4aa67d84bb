/*
 * Reads the volume calculation's coefficients for one species from five tables and copies the
 * first matching row's columns into a fixed-size array. Each public getter supplies its SQL, its
 * column names and its output array, and ReadCoefficients binds the species id and, for the two
 * height tables only, the ratio. The array sizes (3, 7, 5, 3, 4) are fixed at compile time by the
 * column lists.
 */
#include "qel/data/AgentDataAccess.h"

#include "qel/data/ParamsScope.h"

#include <cstddef>

// The volume calculation's coefficients, one row per species (and, for the two height tables,
// per range of the diameter ratio). A species without a row, or a query that fails, leaves the
// outputs as they are: the calculation then refuses the species.

namespace {

// Keeps only rows whose range holds the ratio: a null bound is open, the lower bound is included
// and the upper one excluded. Sorting by raport_min descending, nulls last, puts the highest
// matching lower bound first, and that first row is the only one read. For a ratio of 0.7 and
// matching rows with raport_min 0.5 and null, the 0.5 row wins.
constexpr char kRatioCondition[] =
    " where id_tip_specii = :id and (raport_min is null or raport_min <= :raport) and "
    "(raport_max is null or :raport < raport_max) order by raport_min desc nulls last";

}  // namespace

// N ties the column list to the output array, so a getter cannot name more columns than its array
// holds.
template <std::size_t N>
void CAgentDataAccess::ReadCoefficients(const std::string& sql, int speciesId, const double* ratio,
                                        const char* const (&columns)[N], std::array<double, N>& out)
{
    const ParamsScope scope(Params());
    CDbParams* params = Params();
    // Without a parameter set nothing is queried and the outputs stay as they are.
    if (params == nullptr)
        return;
    params->AddInt("id", speciesId, DbParamIo::Input, 1);
    // Only the two height queries pass a ratio; the other three contain no :raport.
    if (ratio != nullptr)
        params->AddDouble("raport", *ratio, DbParamIo::Input, 1);
    CDbRecordset rs;
    if (!OpenQuery(rs, sql) || rs.IsEOF())
        return;
    // Only the first row is read; any further matching rows are ignored.
    for (std::size_t i = 0; i < N; ++i)
        out[i] = rs.GetDouble(columns[i]);
}

void CAgentDataAccess::GetHeightExponentCoefficients(double ratio, int speciesId,
                                                     std::array<double, 3>& a)
{
    static const char* const columns[] = {"a0", "a1", "a2"};
    ReadCoefficients(std::string("select a0, a1, a2 from coef_exponent_inaltime") + kRatioCondition,
                     speciesId, &ratio, columns, a);
}

void CAgentDataAccess::GetHeightCurveCoefficients(double ratio, int speciesId,
                                                  std::array<double, 7>& b)
{
    static const char* const columns[] = {"b0", "b1", "b2", "b3", "b4", "b5", "b6"};
    ReadCoefficients(std::string("select b0, b1, b2, b3, b4, b5, b6 from coef_curba_inaltime") +
                         kRatioCondition,
                     speciesId, &ratio, columns, b);
}

void CAgentDataAccess::GetVolumeCoefficients(int speciesId, std::array<double, 5>& c)
{
    static const char* const columns[] = {"c0", "c1", "c2", "c3", "c4"};
    ReadCoefficients("select c0, c1, c2, c3, c4 from coef_volum where id_tip_specii = :id",
                     speciesId, nullptr, columns, c);
}

void CAgentDataAccess::GetQualityClassCoefficients(int speciesId, std::array<double, 3>& k)
{
    static const char* const columns[] = {"k2", "k3", "k4"};
    ReadCoefficients("select k2, k3, k4 from coef_clase_calitate where id_tip_specii = :id",
                     speciesId, nullptr, columns, k);
}

void CAgentDataAccess::GetCentralHeightCoefficients(int speciesId, std::array<double, 4>& d)
{
    static const char* const columns[] = {"d0", "d1", "d2", "d3"};
    ReadCoefficients("select d0, d1, d2, d3 from coef_inaltime_centrala where id_tip_specii = :id",
                     speciesId, nullptr, columns, d);
}
