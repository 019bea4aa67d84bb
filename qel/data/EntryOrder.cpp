#include "qel/data/EntryOrder.h"

#include <cctype>
#include <cstddef>
#include <optional>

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

// Where a text that PostgreSQL reads as one token (a quoted text or name, a comment) ends, for
// one that starts at `at`; the same position for anything else, nothing when it never ends.
std::optional<std::size_t> SkipToken(std::string_view sql, std::size_t at)
{
    const std::string_view rest = sql.substr(at);
    if (rest.starts_with("--")) {
        const std::size_t end = sql.find('\n', at);
        return end == std::string_view::npos ? sql.size() : end + 1;
    }
    if (rest.starts_with("/*")) {  // block comments nest
        int depth = 0;
        for (std::size_t i = at; i + 1 < sql.size(); ++i) {
            if (sql[i] == '/' && sql[i + 1] == '*') {
                ++depth;
                ++i;
            } else if (sql[i] == '*' && sql[i + 1] == '/') {
                ++i;
                if (--depth == 0)
                    return i + 1;
            }
        }
        return std::nullopt;
    }
    // E'...' takes backslash escapes; a plain '...' does not. In both, '' is a quote inside.
    const bool escapes = (rest.starts_with("E'") || rest.starts_with("e'")) && (at == 0 || !IsNameChar(sql[at - 1]));
    if (escapes || rest.starts_with('\'') || rest.starts_with('"')) {
        const std::size_t open = escapes ? at + 1 : at;
        const char quote = sql[open];
        for (std::size_t i = open + 1; i < sql.size(); ++i) {
            if (escapes && sql[i] == '\\')
                ++i;
            else if (sql[i] == quote && i + 1 < sql.size() && sql[i + 1] == quote)
                ++i;
            else if (sql[i] == quote)
                return i + 1;
        }
        return std::nullopt;
    }
    // $tag$ ... $tag$; a $ followed by a digit is a parameter.
    if (rest.starts_with('$') && (at == 0 || !IsNameChar(sql[at - 1])) &&
        !(rest.size() > 1 && std::isdigit(static_cast<unsigned char>(rest[1])))) {
        std::size_t close = at + 1;
        while (close < sql.size() && IsNameChar(sql[close]))
            ++close;
        if (close < sql.size() && sql[close] == '$') {
            const std::string_view tag = sql.substr(at, close - at + 1);
            const std::size_t end = sql.find(tag, close + 1);
            if (end == std::string_view::npos)
                return std::nullopt;
            return end + tag.size();
        }
    }
    return at;
}

}  // namespace

bool OrdersItsRows(std::string_view sql)
{
    // Only an ORDER BY of the query itself counts: one inside parentheses orders a subquery, a
    // window or an aggregate's input, not the rows the query gives.
    int depth = 0;
    for (std::size_t at = 0; at < sql.size();) {
        const std::optional<std::size_t> next = SkipToken(sql, at);
        if (!next)
            return false;
        if (*next != at) {
            at = *next;
            continue;
        }
        if (sql[at] == '(')
            ++depth;
        else if (sql[at] == ')' && depth > 0)
            --depth;
        else if (depth == 0 && WordAt(sql, at, "order")) {
            std::size_t by = at + 5;
            while (by < sql.size() && IsBlank(sql[by]))
                ++by;
            if (by > at + 5 && WordAt(sql, by, "by"))
                return true;
        }
        ++at;
    }
    return false;
}
