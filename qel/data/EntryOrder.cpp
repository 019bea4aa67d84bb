#include "qel/data/EntryOrder.h"

#include <cctype>
#include <cstddef>

namespace {

bool IsNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

bool IsBlank(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Whether `word` stands at `at` in any case, as a whole word.
bool WordAt(std::string_view sql, std::size_t at, std::string_view word)
{
    if (at + word.size() > sql.size() || (at > 0 && IsNameChar(sql[at - 1])))
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(sql[at + i])) != word[i])
            return false;
    return at + word.size() == sql.size() || !IsNameChar(sql[at + word.size()]);
}

}  // namespace

bool OrdersItsRows(std::string_view sql)
{
    for (std::size_t at = 0; at < sql.size(); ++at) {
        if (sql[at] == '\'') {  // a quoted text, '' standing for a quote inside it
            const std::size_t close = sql.find('\'', at + 1);
            if (close == std::string_view::npos)
                return false;
            at = close;
            continue;
        }
        if (!WordAt(sql, at, "order"))
            continue;
        std::size_t by = at + 5;
        while (by < sql.size() && IsBlank(sql[by]))
            ++by;
        if (by > at + 5 && WordAt(sql, by, "by"))
            return true;
    }
    return false;
}
