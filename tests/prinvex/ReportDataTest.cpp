/*
 * Tests TypeNullTests, which wraps a text parameter in cast(... as varchar) where the SQL only
 * tests it with IS NULL or IS NOT NULL. Parameter names match regardless of case, and the white
 * space between the words may span lines and tabs. Other words, Int parameters, undeclared names
 * and colons that belong to a :: cast or follow an identifier are left as written.
 */
#include "prinvex/ReportData.h"

#include <gtest/gtest.h>

using namespace prinvex;

namespace {

ReportDefinition WithParameters()
{
    ReportDefinition def;
    ParamDef name;
    name.name = "nume";
    ParamDef year;
    year.name = "anul";
    // Only anul gets a type; nume keeps the default, which the cases treat as text since it is the
    // one that gets the varchar cast.
    year.type = ParamType::Int;
    def.parameters = {name, year};
    return def;
}

struct SqlCase {
    const char* name;
    const char* sql;
    const char* sent;
};

class NullTests : public ::testing::TestWithParam<SqlCase> {};

// PostgreSQL cannot infer the type of a parameter that is only tested for NULL; every other
// reference keeps the type its context gives it (a case-insensitive column stays so).
TEST_P(NullTests, GetATypeOnlyWhereTheContextGivesNone)
{
    EXPECT_EQ(TypeNullTests(GetParam().sql, WithParameters()), GetParam().sent);
}

INSTANTIATE_TEST_SUITE_P(Sql, NullTests,
    ::testing::Values(
        SqlCase{"is_null", "where (:nume is null or denumire = :nume )",
            "where (cast(:nume as varchar) is null or denumire = :nume )"},
        SqlCase{"is_not_null_over_lines", "where :NUME IS\n  NOT\tNULL", "where cast(:NUME as varchar) IS\n  NOT\tNULL"},
        SqlCase{"comparison_untouched", "where denumire = :nume", "where denumire = :nume"},
        SqlCase{"other_words_untouched", "where :nume is nullish or :nume isnull", "where :nume is nullish or :nume isnull"},
        SqlCase{"int_parameter_untouched", "where :anul is null", "where :anul is null"},
        SqlCase{"unknown_name_untouched", "where :numele is null", "where :numele is null"},
        SqlCase{"casts_untouched", "select a::varchar is null, x:nume is null", "select a::varchar is null, x:nume is null"}),
    [](const ::testing::TestParamInfo<SqlCase>& p) { return std::string(p.param.name); });

}  // namespace
