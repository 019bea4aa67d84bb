#include "qel/shell/controls/ColumnWidthLayout.h"

#include <algorithm>
#include <cstddef>

std::vector<int> LayOutColumnWidths(const std::vector<ColumnWidthNeed>& needs, int nameColumn,
                                    int viewportWidth)
{
    std::vector<int> widths;
    widths.reserve(needs.size());
    for (const ColumnWidthNeed& need : needs)
        widths.push_back(need.natural);
    const auto name = static_cast<std::size_t>(nameColumn);
    if (nameColumn < 0 || name >= needs.size())
        return widths;

    long long others = 0;
    long long surplus = 0;
    for (std::size_t c = 0; c < needs.size(); ++c) {
        if (c == name)
            continue;
        others += needs[c].natural;
        surplus += std::max(0, needs[c].natural - needs[c].least);
    }
    const long long shortage = needs[name].natural + others - viewportWidth;
    if (shortage > 0 && surplus > 0) {
        const long long given = std::min(shortage, surplus);
        for (std::size_t c = 0; c < needs.size(); ++c) {
            if (c == name)
                continue;
            const long long own = std::max(0, needs[c].natural - needs[c].least);
            // Rounded up, so that the columns give all that is needed.
            const auto cut = static_cast<int>(std::min(own, (own * given + surplus - 1) / surplus));
            widths[c] -= cut;
            others -= cut;
        }
    }
    // The names take what is left; short of room they give up what they hold beyond their least.
    widths[name] = static_cast<int>(std::max<long long>(needs[name].least, viewportWidth - others));
    return widths;
}
