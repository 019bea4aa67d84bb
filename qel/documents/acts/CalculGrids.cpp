/*
 * Window-free helpers for the calculation pages. They lay out the diameter rows for step 4 or step
 * 2, parse typed tree counts, and turn grid lines and volume values into a species' diameter rows,
 * assortments and totals. They also build the dialog's three levels of caption.
 */
#include "qel/documents/acts/CalculGrids.h"

#include "common/text/NumberParse.h"

#include <numeric>

namespace qel_acts {

namespace {

// Reached by both steps, because 120 − 8 is a multiple of 4 and 120 − 6 is a multiple of 2.
constexpr int kLastDiameter = 120;

int FirstDiameter(int step)
{
    // Any step other than 4 starts at 6.
    return step == 4 ? 8 : 6;
}

}  // namespace

std::vector<int> GridDiameters(int step)
{
    std::vector<int> diameters;
    for (int d = FirstDiameter(step); d <= kLastDiameter; d += step)
        diameters.push_back(d);
    return diameters;
}

int GridRowOfDiameter(int diameter, int step)
{
    const int first = FirstDiameter(step);
    // With step 4, diameter 20 gives (20 − 8) / 4 + 1 = 4. Diameter 22 leaves a remainder of 2 and
    // gives −1. The +1 skips the header row.
    if (diameter < first || diameter > kLastDiameter || (diameter - first) % step != 0)
        return -1;
    return (diameter - first) / step + 1;
}

std::string GridStepTitle(int step)
{
    return step == 4 ? "4 in 4" : "2 in 2";
}

std::optional<int> ReadTreeCount(std::string_view text)
{
    // A blank cell counts as 0 trees before any parsing.
    if (TrimBlanks(text).empty())
        return 0;
    const std::optional<int> count = ParseWholeNumber(text);
    if (!count || *count < 0)
        return std::nullopt;
    return count;
}

void StoreTreeCounts(QelSpecieRow& specie, const std::vector<TreeCountLine>& lines, int step)
{
    specie.diametre.clear();
    int trees = 0;
    for (const TreeCountLine& line : lines) {
        // A line whose total is 0 is left out. nrArbori is summed from the class cells, not from
        // the Total cell.
        if (line.total == 0)
            continue;
        DiametruRow row;
        row.diametru = line.diameter;
        row.pas = step;
        row.clasa1 = line.classes[0];
        row.clasa2 = line.classes[1];
        row.clasa3 = line.classes[2];
        row.clasa4 = line.classes[3];
        trees += std::accumulate(line.classes.begin(), line.classes.end(), 0);
        specie.diametre.push_back(row);
    }
    specie.nrArbori = trees;
}

SortimentArray StandardSortimente()
{
    // Each id is paired with its name, in the same order as VolumeGridTitles.
    const std::pair<int, const char*> standard[] = {{8, "G1"},  {9, "G2"},  {10, "G3"}, {11, "M1"},
                                                    {12, "M2"}, {17, "M3"}, {14, "LS"}, {15, "CJ"},
                                                    {16, "LF"}, {13, "VF"}};
    SortimentArray rows;
    for (const auto& [id, name] : standard) {
        SortimentRow row;
        row.id = id;
        row.name = name;
        rows.push_back(row);
    }
    return rows;
}

const std::vector<std::string>& VolumeGridTitles()
{
    static const std::vector<std::string> titles = {" G1 ", " G2 ", " G3 ", " M1 ",
                                                    " M2 ", " M3 ", " LS ", " CJ ",
                                                    "LF(fara craci)", " CR/VF "};
    return titles;
}

void StoreVolumes(QelSpecieRow& specie, const std::vector<double>& values)
{
    // For example, a species with 3 assortments and 10 values is given the standard 10 in place of
    // its own. Empty values also trigger this, and the total becomes 0.
    if (specie.sortimente.empty() || specie.sortimente.size() != values.size())
        specie.sortimente = StandardSortimente();
    // Diameter rows are emptied and nrArbori is kept, so the mean volume uses the count typed
    // earlier.
    specie.diametre.clear();
    double total = 0.0;
    for (std::size_t i = 0; i < values.size() && i < specie.sortimente.size(); ++i) {
        specie.sortimente[i].cantitate = values[i];
        total += values[i];
    }
    specie.volumTotal = total;
    // A species typed without trees has no volume per tree; 0 instead of dividing by zero.
    specie.volumMediu = specie.nrArbori != 0 ? total / specie.nrArbori : 0.0;
}

std::string CalculCaption(bool manual)
{
    return manual ? "Calcul QEL (Manual)" : "Calcul QEL (Automat)";
}

std::string CalculCaption(bool manual, const QelUaRow* ua)
{
    std::string caption = CalculCaption(manual);
    // For example, UA code "12A" in manual mode gives "Calcul QEL (Manual) - [UA Selectat: 12A]".
    caption += ua ? " - [UA Selectat: " + ua->cod + "]" : std::string(" - [UA Neselectat]");
    return caption;
}

std::string CalculCaption(bool manual, const QelUaRow* ua, const QelSpecieRow* specie)
{
    std::string caption = CalculCaption(manual, ua);
    if (ua && specie)
        caption += " - [Specie Selectata: " + specie->name + "]";
    else
        caption += " - [Specie Neselectata]";
    return caption;
}

}  // namespace qel_acts
