/*
 * Holds the series-range checks that need no window: integer parsing, passed on to
 * ParseWholeNumber, and the values bound into kDeclaredCountSql.
 */
#include "qel/shell/registers/SerieRangeChecks.h"

#include "qel/shell/dialogs/NumericText.h"

namespace serie_range {

std::optional<int> ParseInteger(const std::string& text)
{
    return ParseWholeNumber(text);
}

std::vector<NamedValue> DeclaredCountValues(const std::string& serie, int first, int last)
{
    // first fills both start placeholders and last fills both end placeholders. For series A from
    // 100 to 200, a count above zero means one declared range of A holds both 100 and 200.
    return {{"serie", serie},
            {"inceput_min", first},
            {"inceput_max", first},
            {"sfarsit_min", last},
            {"sfarsit_max", last}};
}

}  // namespace serie_range
