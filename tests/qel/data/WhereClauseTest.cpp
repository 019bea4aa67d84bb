/*
 * Tests MakeWhereClause, which turns a CCriteriaList into WHERE text with named placeholders plus
 * a list of bound parameters in the same order. It also tests WithCondition, which splices that
 * text into a view query, and CCriteriaList's Reset and copy. The cases cover operators, day-only
 * date comparison, LIKE wrapping and backslash escaping per LikeEscape, and typed values never
 * reaching the SQL text.
 */
#include "qel/data/WhereClause.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Value = std::variant<int, std::string, DateTime>;

// The name and value that one bound parameter must have, at its position in binding order.
struct Expected {
    std::string name;
    Value value;
};

// label names the case in the failure trace, and text is the exact WHERE text expected.
struct Case {
    const char* label;
    CCriteriaList criteria;
    std::string text;
    std::vector<Expected> parameters;
};

// The criteria are added in the given order, which is also the order in which conditions are
// joined and parameters are bound.
CCriteriaList Criteria(std::vector<std::tuple<std::string, CriteriaValue, std::string>> entries)
{
    CCriteriaList list;
    for (auto& [column, value, op] : entries)
        list.Add(column, value, op);
    return list;
}

// A date criterion compares whole days. DATA is rebuilt from its year, month and day cast to text
// and back to DATETIME, which drops its time of day; the bound value also has its time cleared, so
// 14:30 on a day binds as that day.
const std::string kDayOfData =
    "CAST(CAST(YEAR(DATA) AS VARCHAR(4)) + '/' + CAST(MONTH(DATA) AS VARCHAR(2)) + '/' + "
    "CAST(DAY(DATA) AS VARCHAR(2)) AS DATETIME) =:DATA";

TEST(WhereClause, TurnsCriteriaIntoBoundConditions)
{
    // Conditions are joined with " and ". An = condition has no space before its colon, while LIKE
    // has one.
    const std::vector<Case> cases = {
        {"no criteria", {}, "", {}},
        {"one integer", Criteria({{"NUMAR", 12, "="}}), "NUMAR =:NUMAR", {{"NUMAR", 12}}},
        {"text and date: day comparison, bound in order",
         Criteria({{"SERIE", std::string("AB"), "="}, {"DATA", DateTime(2026, 3, 5, 14, 30), "="}}),
         "SERIE =:SERIE and " + kDayOfData,
         {{"SERIE", std::string("AB")}, {"DATA", DateTime(2026, 3, 5)}}},
        {"LIKE wraps the value in percent signs",
         Criteria({{"DENUMIRE", std::string("ab"), "LIKE"}}), "DENUMIRE LIKE :DENUMIRE",
         {{"DENUMIRE", std::string("%ab%")}}},
        {"a value of another type is referenced but not bound",
         Criteria({{"X", std::monostate{}, "="}, {"Y", 1, "="}}), "X =:X and Y =:Y", {{"Y", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const WhereClause clause = MakeWhereClause(c.criteria);
        EXPECT_EQ(clause.text, c.text);
        // The size is asserted before indexing, so a shorter list cannot be read past its end.
        ASSERT_EQ(clause.parameters.size(), c.parameters.size());
        for (std::size_t i = 0; i < c.parameters.size(); ++i) {
            EXPECT_EQ(clause.parameters[i].name, c.parameters[i].name);
            EXPECT_EQ(clause.parameters[i].value, c.parameters[i].value);
        }
    }
}

TEST(WhereClause, LikeValuesKeepATypedBackslashWhereTheServerEscapesWithIt)
{
    // With Backslash, each typed backslash is doubled (one becomes two, two become four) before
    // the value is wrapped in percent signs. A typed % or _ passes through unchanged. With None,
    // the value is only wrapped.
    const struct {
        LikeEscape escape;
        const char* typed;
        const char* bound;
    } cases[] = {
        {LikeEscape::None, "a\\b", "%a\\b%"},
        {LikeEscape::Backslash, "a\\b", "%a\\\\b%"},
        {LikeEscape::Backslash, "\\\\", "%\\\\\\\\%"},
        {LikeEscape::Backslash, "5%_x", "%5%_x%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const WhereClause clause =
            MakeWhereClause(Criteria({{"denumire", std::string(c.typed), "LIKE"}, {"serie", std::string(c.typed), "="}}),
                            c.escape);
        ASSERT_EQ(clause.parameters.size(), 2u);
        EXPECT_EQ(clause.parameters[0].value, Value(std::string(c.bound)));
        // Only LIKE reads escapes: an equality keeps the text as typed.
        EXPECT_EQ(clause.parameters[1].value, Value(std::string(c.typed)));
    }
}

TEST(WhereClause, TypedTextNeverEntersTheSql)
{
    // This text is shaped like an injected statement; it may only travel as a bound value.
    const std::string typed = "x' or 1=1; drop table TIP_Ciocan --";
    const CCriteriaList criteria =
        Criteria({{"serie", typed, "="}, {"denumire", typed, "LIKE"}});
    const WhereClause clause = MakeWhereClause(criteria);
    EXPECT_EQ(clause.text, "serie =:serie and denumire LIKE :denumire");
    // The typed text never appears in the WHERE text; only the placeholders do.
    EXPECT_EQ(clause.text.find(typed), std::string::npos);
}

TEST(WhereClause, WithConditionDropsTheWhereWordWhenThereIsNoCondition)
{
    // The view query carries a %s where the condition goes.
    const std::string view = "select ID, SERIE from W_AVIZE_INSOTIRE where %s";
    // An empty condition removes " where %s" entirely, instead of leaving a bare where.
    EXPECT_EQ(WithCondition(view, ""), "select ID, SERIE from W_AVIZE_INSOTIRE");
    EXPECT_EQ(WithCondition(view, "ID =:ID"), "select ID, SERIE from W_AVIZE_INSOTIRE where ID =:ID");
}

TEST(CriteriaList, ResetEmptiesEverythingAndCopiesAreIndependent)
{
    CCriteriaList list;
    list.name = "q";
    list.Add("a", 1, "=");
    // The copy is taken before Reset. It must keep its name and its single criterion, so resetting
    // the original does not reach it.
    CCriteriaList copy = list;
    list.Reset();
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(list.name.empty());
    ASSERT_EQ(copy.size(), 1u);
    EXPECT_EQ(copy.column(0), "a");
    EXPECT_EQ(copy.name, "q");
}

}  // namespace
