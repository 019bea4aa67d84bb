#pragma once

#include "common/base/DateTime.h"
#include "qel/data/CriteriaList.h"

#include <string>
#include <variant>
#include <vector>

// One parameter that a WHERE text refers to as ":name".
struct WhereParameter {
    std::string name;
    std::variant<int, std::string, DateTime> value;
};

// A WHERE condition (without the word "where") and the parameters it refers to, in the order
// of their references.
struct WhereClause {
    std::string text;
    std::vector<WhereParameter> parameters;
};

// How the server reads a LIKE pattern: SQL Server takes a backslash as itself, PostgreSQL as
// the escape character unless it is doubled.
enum class LikeEscape { None, Backslash };

// Turns criteria into a condition whose every value is a parameter named after its column:
// "K LIKE :K" with the value wrapped in percent signs, "K =:K" for other operators; an "="
// on a date compares only the day of the column with the value's midnight. A value of a type
// that is not bound (the empty alternative) leaves its reference unbound. Empty criteria give
// the empty text. With LikeEscape::Backslash a typed backslash is doubled in LIKE values, so
// that it is searched as itself on either server; "%" and "_" stay wildcards on both.
[[nodiscard]] WhereClause MakeWhereClause(const CCriteriaList& criteria,
                                          LikeEscape escape = LikeEscape::None);

// "select ... where %s" with the condition put in; without a condition the trailing " where "
// is dropped so the whole source is read.
[[nodiscard]] std::string WithCondition(const std::string& selectWhereTemplate,
                                        const std::string& condition);
