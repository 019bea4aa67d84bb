/*
 * Keeps the sorting and sawing reports' two-level lines in the record's species array: each
 * SpecieRow is an input line and its sortimente are the results made from it. Every index argument
 * is checked against the current sizes, so an out-of-range selection just returns false. The add
 * functions check the choice ids and the quantity first. The row builders turn lines into text
 * triples for the dialog lists.
 */
#include "qel/documents/PvLines.h"

#include "qel/shell/dialogs/ArrayLookups.h"

#include <cmath>

namespace {

// A quantity as the lists show it, in hundredths; the sums are made on these whole numbers so
// that 0.10 + 0.20 fits under 0.30.
long long ShownHundredths(double value)
{
    // llround rounds halves away from zero: 0.10 gives 10 and 0.20 gives 20, which sum exactly to
    // the 30 of 0.30, whereas the doubles 0.1 + 0.2 exceed 0.3.
    return std::llround(value * 100.0);
}

}  // namespace

PvLines::PvLines(SpecieArray& lines, bool uniqueInputs)
    : lines_(lines)
    , uniqueInputs_(uniqueInputs)
{
}

bool PvLines::IsInput(int index) const
{
    return index >= 0 && index < static_cast<int>(lines_.size());
}

bool PvLines::AddInput(const Choice& specie, const Choice& sortiment, double quantity)
{
    // The negated comparison also rejects a NaN quantity, which a plain quantity < 0 test would
    // let through.
    if (specie.id < 0 || sortiment.id < 0 || !(quantity >= 0.0))
        return false;
    // A negative result from the lookup means no line has this species and assortment yet.
    if (uniqueInputs_ && FindSpecieRowByKeys(lines_, specie.id, sortiment.id) >= 0)
        return false;
    SpecieRow line;
    line.id = specie.id;
    line.name = specie.name;
    line.id_tip_sortiment = sortiment.id;
    line.tip_sortiment = sortiment.name;
    line.cantitate = quantity;
    lines_.push_back(std::move(line));
    return true;
}

bool PvLines::RemoveInput(int index)
{
    if (!IsInput(index))
        return false;
    // Erasing an input also drops every result line stored under it.
    lines_.erase(lines_.begin() + index);
    return true;
}

bool PvLines::ResultFits(int input, double quantity) const
{
    if (!IsInput(input))
        return false;
    const SpecieRow& line = lines_[static_cast<std::size_t>(input)];
    // Sum, in hundredths, of the results already under this input.
    long long used = 0;
    for (const SortimentRow& result : line.sortimente)
        used += ShownHundredths(result.cantitate);
    // The typed quantity keeps its own precision; the tolerance only absorbs the binary
    // representation of values that have two decimals.
    return static_cast<double>(ShownHundredths(line.cantitate))
        >= static_cast<double>(used) + quantity * 100.0 - 1e-6;
}

bool PvLines::AddResult(int input, const Choice& sortiment, double quantity)
{
    // Does not repeat the ResultFits check; callers test that first.
    if (!IsInput(input) || sortiment.id < 0 || !(quantity >= 0.0))
        return false;
    SortimentRow result;
    result.id = sortiment.id;
    result.name = sortiment.name;
    result.cantitate = quantity;
    lines_[static_cast<std::size_t>(input)].sortimente.push_back(std::move(result));
    return true;
}

bool PvLines::RemoveResult(int input, int index)
{
    if (!IsInput(input))
        return false;
    SortimentArray& results = lines_[static_cast<std::size_t>(input)].sortimente;
    // The result index is checked against this input's own results.
    if (index < 0 || index >= static_cast<int>(results.size()))
        return false;
    results.erase(results.begin() + index);
    return true;
}

std::vector<std::array<std::string, 3>> PvLines::InputRows() const
{
    std::vector<std::array<std::string, 3>> rows;
    for (const SpecieRow& line : lines_)
        rows.push_back({line.name, line.tip_sortiment, StockLines::FormatNumber(line.cantitate)});
    return rows;
}

// Each result row repeats the input's species name, since results carry only an assortment.
std::vector<std::array<std::string, 3>> PvLines::ResultRows(int input) const
{
    std::vector<std::array<std::string, 3>> rows;
    if (!IsInput(input))
        return rows;
    const SpecieRow& line = lines_[static_cast<std::size_t>(input)];
    for (const SortimentRow& result : line.sortimente)
        rows.push_back({line.name, result.name, StockLines::FormatNumber(result.cantitate)});
    return rows;
}
