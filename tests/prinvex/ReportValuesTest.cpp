/*
 * Checks ConvertValue, FormatValue and BindValue against fixed cases. Each Conversion row gives an
 * input value, the declared ParamType, whether conversion must succeed, and the value it must
 * produce. The parameterised test compares the output only when success is expected. Two plain
 * tests cover the header texts of formatted values and binding into CDbParams.
 */
#include "prinvex/ReportValues.h"

#include "common/db/DbParams.h"

#include <gtest/gtest.h>

using namespace prinvex;

namespace {

// name labels the instance, ok is the expected result of ConvertValue, and expected is read only
// when ok is true.
struct Conversion {
    const char* name;
    RaportValue in;
    ParamType type;
    bool ok;
    RaportValue expected;
};

class Conversions : public ::testing::TestWithParam<Conversion> {};

TEST_P(Conversions, ToTheDeclaredType)
{
    const Conversion& c = GetParam();
    RaportValue out;
    // ASSERT stops the case when the success flag is wrong, so out is never compared after an
    // unexpected result.
    ASSERT_EQ(ConvertValue(c.in, c.type, out), c.ok);
    if (c.ok) {
        EXPECT_EQ(out, c.expected);
    }
}

// The name generator turns each row's name into the test name, so names must stay unique and use
// only letters, digits and underscores. The rows show that surrounding spaces are accepted but
// trailing letters are not, that a double becomes Int only when whole, and that dates are read
// both as dd.mm.yyyy and ISO.
INSTANTIATE_TEST_SUITE_P(Values, Conversions,
    ::testing::Values(
        Conversion{"int_from_text", std::string(" 12 "), ParamType::Int, true, 12},
        Conversion{"int_from_text_with_tail", std::string("12abc"), ParamType::Int, false, {}},
        Conversion{"int_from_fraction", 5.5, ParamType::Int, false, {}},
        Conversion{"int_from_whole_double", 7.0, ParamType::Int, true, 7},
        Conversion{"int_from_date", DateTime(2026, 1, 2), ParamType::Int, false, {}},
        Conversion{"null_stays_null", std::monostate{}, ParamType::Int, true, std::monostate{}},
        Conversion{"bool_from_int", 7, ParamType::Bool, true, 1},
        Conversion{"number_with_comma", std::string("3,5"), ParamType::Number, true, 3.5},
        Conversion{"number_from_int", 4, ParamType::Number, true, 4.0},
        Conversion{"number_from_words", std::string("trei"), ParamType::Number, false, {}},
        Conversion{"date_from_text", std::string("31.12.2026"), ParamType::Date, true, DateTime(2026, 12, 31)},
        Conversion{"date_from_iso_text", std::string("2026-03-01"), ParamType::Date, true, DateTime(2026, 3, 1)},
        Conversion{"date_drops_time", DateTime(2026, 3, 1, 10, 30), ParamType::Date, true, DateTime(2026, 3, 1)},
        Conversion{"impossible_date", std::string("30.02.2026"), ParamType::Date, false, {}},
        Conversion{"datetime_keeps_time", std::string("01.03.2026 10:30"), ParamType::DateTime, true,
            DateTime(2026, 3, 1, 10, 30)},
        Conversion{"text_from_int", 42, ParamType::Text, true, std::string("42")},
        Conversion{"text_from_date", DateTime(2026, 3, 1), ParamType::Text, true, std::string("01.03.2026")}),
    [](const ::testing::TestParamInfo<Conversion>& p) { return std::string(p.param.name); });

TEST(ReportValues, HeaderTextsOfValues)
{
    EXPECT_EQ(FormatValue(DateTime(2026, 3, 1), ParamType::Date), "01.03.2026");
    EXPECT_EQ(FormatValue(1, ParamType::Bool), "Da");
    EXPECT_EQ(FormatValue(0, ParamType::Bool), "Nu");
    // Number uses a comma for decimals and a dot between thousands, as 1234.5 becomes "1.234,5".
    EXPECT_EQ(FormatValue(2.5, ParamType::Number), "2,5");
    EXPECT_EQ(FormatValue(1234.5, ParamType::Number), "1.234,5");
    EXPECT_EQ(FormatValue(2026, ParamType::Int), "2026");  // years and ids are not grouped
    EXPECT_EQ(FormatValue(std::monostate{}, ParamType::Int), "");
}

TEST(ReportValues, NullKeepsTheDeclaredTypeWhenBound)
{
    // A null bound as Date still records DbTypeDate and is marked nullable. The text with an
    // apostrophe reads back unchanged through GetString.
    CDbParams params;
    BindValue(params, "de_la", ParamType::Date, std::monostate{});
    BindValue(params, "nume", ParamType::Text, std::string("O'Neill"));
    const DbParamNode* date = params.FindParam("de_la");
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->type, DbTypeDate);
    EXPECT_TRUE(date->nullable);
    EXPECT_EQ(params.GetString("nume"), "O'Neill");
}

}  // namespace
