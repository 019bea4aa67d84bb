#pragma once

#include "qel/documents/acts/QelSpecieRow.h"
#include "qel/documents/acts/QelUaRow.h"

#include <array>
#include <climits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the calculation pages decide without a window: the layout of the tree-count and volume
// grids, storing them into a species, and the dialog's captions.
namespace qel_acts {

// The diameter categories of the tree-count grid: 8, 12, ..., 120 for step 4, 6, 8, ..., 120 for
// step 2.
[[nodiscard]] std::vector<int> GridDiameters(int step);
// The grid row of a diameter (row 0 is the header); -1 when the diameter has no row.
[[nodiscard]] int GridRowOfDiameter(int diameter, int step);
// "4 in 4" or "2 in 2".
[[nodiscard]] std::string GridStepTitle(int step);

// One line of the tree-count grid as read from its cells.
struct TreeCountLine {
    int diameter = 0;
    std::array<int, 4> classes{};
    int total = 0;  // the "Total" cell
};

// A number of trees typed as text (a class count of the tree-count grid, a manual species'
// count): a whole number from 0 to the largest int; an empty text is 0 trees. Nothing for a
// fraction, a sign other than '+', letters or a larger number.
[[nodiscard]] std::optional<int> ReadTreeCount(std::string_view text);
// A species holds at most this many trees: its count and every total of its grid are ints.
inline constexpr long long kMaxSpeciesTrees = INT_MAX;

// Replaces the species' diameter rows by the lines whose total is not 0, and sets its tree
// count to the sum of every stored class count.
void StoreTreeCounts(QelSpecieRow& specie, const std::vector<TreeCountLine>& lines, int step);

// The assortments of a manual act's volume grid, in column order: 8 "G1", 9 "G2", 10 "G3",
// 11 "M1", 12 "M2", 17 "M3", 14 "LS", 15 "CJ", 16 "LF", 13 "VF", each with quantity 0.
[[nodiscard]] SortimentArray StandardSortimente();
// The volume grid's column titles.
[[nodiscard]] const std::vector<std::string>& VolumeGridTitles();

// Stores the volume grid's values into the species: a species with no assortments, or with
// another number of them than there are values, gets the standard list first; its diameter rows
// are emptied; each value becomes the quantity at its position; the total volume is their sum
// and the mean volume the total per tree (0 without trees).
void StoreVolumes(QelSpecieRow& specie, const std::vector<double>& values);

// Captions: "Calcul QEL (Automat)" or "Calcul QEL (Manual)", then the UA part, then (for the
// grid pages) the species part. A species is shown as selected only with a UA.
[[nodiscard]] std::string CalculCaption(bool manual);
[[nodiscard]] std::string CalculCaption(bool manual, const QelUaRow* ua);
[[nodiscard]] std::string CalculCaption(bool manual, const QelUaRow* ua,
                                        const QelSpecieRow* specie);

}  // namespace qel_acts
