/*
 * Window-free rules for removing UPs and UAs and for marking them edited. Both removals share
 * Check: a row with id -1 is removed without calling the usage test, while a stored row is removed
 * only when the test returns 0. A removed stored UP is copied to the removed list, and a removed
 * stored UA's id is kept on its UP, so a later save can delete them.
 */
#include "qel/shell/registers/ProductionUnits.h"

#include "common/text/DecimalText.h"

namespace production_units {

namespace {

// Any test result other than 0 or 1, for example -1 or 2, gives CheckFailed and keeps the row.
Removal Check(int id, const UsageTest& isUsed)
{
    if (id == -1)
        return Removal::Removed;
    switch (isUsed(id)) {
    case 0:
        return Removal::Removed;
    case 1:
        return Removal::InUse;
    default:
        return Removal::CheckFailed;
    }
}

}  // namespace

std::string UaColumnText(const UpRow& up)
{
    std::string text = up.UaSummary();
    // Example: a 60-character summary becomes its first 50 characters plus "...", 53 in all. One
    // of exactly 50 is kept whole.
    if (text.size() > kUaColumnLength)
        text = text.substr(0, kUaColumnLength) + "...";
    return text;
}

std::string FormatUaNumber(double value)
{
    return FixedDecimalText(value, 2);
}

Removal RemoveUp(std::vector<UpRow>& current, std::vector<UpRow>& removed, std::size_t index,
                 const UsageTest& isUsed)
{
    // The index is checked first, so an out-of-range index changes neither vector.
    if (index >= current.size())
        return Removal::NoSuchRow;
    const auto at = current.begin() + static_cast<std::ptrdiff_t>(index);
    const Removal result = Check(at->id, isUsed);
    if (result != Removal::Removed)
        return result;
    if (at->id != -1)
        removed.push_back(*at);
    current.erase(at);
    return result;
}

Removal RemoveUa(UpRow& up, std::size_t index, const UsageTest& isUsed)
{
    if (index >= up.uas.size())
        return Removal::NoSuchRow;
    const auto at = up.uas.begin() + static_cast<std::ptrdiff_t>(index);
    const Removal result = Check(at->id, isUsed);
    if (result != Removal::Removed)
        return result;
    if (at->id != -1)
        up.removedUaIds.push_back(static_cast<unsigned>(at->id));
    up.uas.erase(at);
    return result;
}

void MarkEdited(UpRow& up)
{
    if (up.id != -1)
        up.state = UpRow::kModified;
}

void MarkEdited(UaRow& ua)
{
    ua.modificat = ua.id == -1 ? 1 : 2;
}

}  // namespace production_units
