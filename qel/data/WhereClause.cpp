/*
 * Builds a parameterised WHERE text from criteria and puts it into a select template. Each
 * criterion appends its column, operator, a ":column" reference and " and ", and pushes one
 * parameter; the last " and " is cut afterwards. A date equality is rewritten after it is
 * appended, by replacing the last "column =" with an expression for the column's day.
 */
#include "qel/data/WhereClause.h"

#include <string_view>

namespace {

constexpr std::string_view kAnd = " and ";

// The day of a datetime column, rebuilt so that its time of day drops out of the comparison.
std::string DayOfColumn(const std::string& column)
{
    // For DATA this gives CAST(CAST(YEAR(DATA) AS VARCHAR(4)) + '/' + ... AS DATETIME) =, and the
    // ":DATA" already after it then compares with a day that has no time.
    return "CAST(CAST(YEAR(" + column + ") AS VARCHAR(4)) + '/' + CAST(MONTH(" + column +
           ") AS VARCHAR(2)) + '/' + CAST(DAY(" + column + ") AS VARCHAR(2)) AS DATETIME) =";
}

// The typed text of a LIKE value as the server must receive it to match it as typed.
std::string LikeLiteral(const std::string& typed, LikeEscape escape)
{
    if (escape == LikeEscape::None)
        return typed;
    std::string literal;
    literal.reserve(typed.size());
    for (const char c : typed) {
        // Each backslash is doubled, so a typed a\b is sent as a\\b; percent and underscore are
        // left alone.
        if (c == '\\')
            literal += '\\';
        literal += c;
    }
    return literal;
}

}  // namespace

WhereClause MakeWhereClause(const CCriteriaList& criteria, LikeEscape escape)
{
    WhereClause clause;
    std::string& text = clause.text;
    for (std::size_t i = 0; i < criteria.size(); ++i) {
        const std::string& column = criteria.column(i);
        const std::string& op = criteria.op(i);
        const CriteriaValue& value = criteria.value(i);
        text += column + " " + op;
        if (op == "LIKE") {
            text += " :" + column;
            std::string pattern;
            if (const auto* s = std::get_if<std::string>(&value))
                pattern = *s;
            else if (const auto* n = std::get_if<int>(&value))
                pattern = std::to_string(*n);
            // An int value is searched as its decimal text: 42 becomes "%42%".
            clause.parameters.push_back({column, "%" + LikeLiteral(pattern, escape) + "%"});
        } else {
            text += ":" + column;
            if (const auto* n = std::get_if<int>(&value)) {
                clause.parameters.push_back({column, *n});
            } else if (const auto* s = std::get_if<std::string>(&value)) {
                clause.parameters.push_back({column, *s});
            } else if (const auto* d = std::get_if<DateTime>(&value)) {
                clause.parameters.push_back({column, d->DatePart()});
                const std::string plain = column + " =";
                // Only an "=" operator produces "column =", so other operators on a date keep
                // comparing the full datetime.
                const std::size_t at = text.rfind(plain);
                if (at != std::string::npos)
                    text.replace(at, plain.size(), DayOfColumn(column));
            }
        }
        text += kAnd;
    }
    // Cuts the final " and "; empty criteria leave the text empty.
    if (text.size() >= kAnd.size())
        text.resize(text.size() - kAnd.size());
    return clause;
}

std::string WithCondition(const std::string& selectWhereTemplate, const std::string& condition)
{
    const std::string placeholder = "%s";
    std::string sql = selectWhereTemplate;
    const std::size_t at = sql.rfind(placeholder);
    if (at == std::string::npos)
        return sql;
    if (!condition.empty()) {
        sql.replace(at, placeholder.size(), condition);
        return sql;
    }
    // Without a condition everything from "%s" on is erased, then the trailing " where " is
    // dropped: "select ID from V where %s" becomes "select ID from V".
    sql.erase(at);
    constexpr std::string_view where = " where ";
    if (sql.size() >= where.size() &&
        std::string_view(sql).substr(sql.size() - where.size()) == where)
        sql.erase(sql.size() - where.size());
    return sql;
}
