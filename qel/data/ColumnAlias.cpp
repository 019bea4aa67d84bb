/*
 * Finds the alias by searching a lower-cased copy for the last " as " and cutting the original at
 * that same offset, since tolower keeps the length. The alias is then trimmed of spaces and tabs.
 */
#include "qel/data/ColumnAlias.h"

#include <algorithm>
#include <cctype>

std::string ColumnReadName(const std::string& selected)
{
    std::string lower = selected;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string marker = " as ";
    const std::size_t at = lower.rfind(marker);
    if (at == std::string::npos)
        return selected;
    std::string alias = selected.substr(at + marker.size());
    const std::size_t first = alias.find_first_not_of(" \t");
    // For "x as " with nothing after it, the whole text is kept.
    if (first == std::string::npos)
        return selected;
    const std::size_t last = alias.find_last_not_of(" \t");
    // For "sum(v) AS  t " this gives "t".
    return alias.substr(first, last - first + 1);
}
