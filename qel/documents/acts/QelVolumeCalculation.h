#pragma once

#include "qel/documents/acts/QelCalculationSource.h"
#include "qel/documents/acts/QelSpecieRow.h"
#include "qel/documents/acts/QelUaRow.h"

#include <vector>

// The automatic volume calculation of an act: from the tree counts per diameter category and
// quality class it computes, per species of each management unit, the tree count, the
// characteristic diameter and height, the unit volume and volumes of each diameter category and
// the total volume. A UA whose calculation method is 1 uses the mean basal-area diameter
// method, any other the central-diameter method. A computed diameter more than 10 % away from
// the entered mean diameter rejects the whole calculation. Rejections are shown through
// ShowMessage.
class QelVolumeCalculation {
public:
    // How the computation of one species ended.
    enum class Outcome {
        Computed,
        NoTrees,         // no tree in any diameter category
        NoCoefficients,  // a coefficient getter filled nothing
        Undefined,       // the entered values give no finite result (a height of 0, ...)
    };

    explicit QelVolumeCalculation(QelCalculationSource& source) : source_(source) {}

    // Computes every UA in order; stops at the first UA that fails its check. The rows are
    // replaced by their computed copies only when every UA passed. True when they were.
    bool Calculate(std::vector<QelUaRow>& uaRows);

    // Compute and check every species of one UA; the species are replaced by their computed
    // copies only when all of them pass. True when they did.
    bool CheckUaBasalArea(QelUaRow& ua);
    bool CheckUaCentral(QelUaRow& ua);

    // Compute one species; a computed species is handed to SaveSpecieCalculation.
    Outcome ComputeBasalAreaMethod(double& dg, double& hg, QelSpecieRow& row);
    Outcome ComputeCentralMethod(QelSpecieRow& row);

private:
    enum class Method { BasalArea, Central };

    bool CheckUa(QelUaRow& ua, Method method);
    // The unit volumes of the rows are set already; quality classes, counts and volumes follow.
    Outcome Finish(QelSpecieRow& row, const std::vector<double>& unitVolumes,
                   const std::array<double, 3>& k);

    QelCalculationSource& source_;
};
