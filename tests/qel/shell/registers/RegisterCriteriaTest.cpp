/*
 * Checks how BuildRegisterCriteria turns a register descriptor and the filter inputs into an
 * ordered criteria list. It also checks the descriptor table, the clamping in CriterionNumber, and
 * the series-range helpers. Describe flattens a CCriteriaList into "column op tagged-value"
 * strings, so a whole list can be compared with one EXPECT_EQ. Register fetches a descriptor by
 * template id. Each CriteriaCase pairs a template id and inputs keyed by control id with the
 * expected strings, in their order.
 */
#include "qel/shell/registers/RegisterCriteria.h"
#include "qel/shell/registers/RegisterDescriptor.h"
#include "qel/shell/registers/SerieRangeChecks.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <variant>
#include <vector>

namespace {

// A criterion as "column op value", values written as i:<int>, s:<text> or d:<date>.
std::vector<std::string> Describe(const CCriteriaList& criteria)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < criteria.size(); ++i) {
        std::string value;
        const CriteriaValue& v = criteria.value(i);
        // Each alternative gets its own tag, so an int 12 and a string "12" give different
        // strings. An alternative outside these three leaves the value part empty.
        if (const int* n = std::get_if<int>(&v))
            value = "i:" + std::to_string(*n);
        else if (const auto* s = std::get_if<std::string>(&v))
            value = "s:" + *s;
        else if (const auto* d = std::get_if<DateTime>(&v))
            value = "d:" + d->Format("%d/%m/%Y %H:%M");
        out.push_back(criteria.column(i) + " " + criteria.op(i) + " " + value);
    }
    return out;
}

const RegisterDescriptor& Register(int templateId)
{
    const RegisterDescriptor* d = FindRegisterDescriptor(templateId);
    EXPECT_NE(d, nullptr) << templateId;
    return *d;
}

struct CriteriaCase {
    const char* name;
    int templateId;
    FilterInputs inputs;
    std::vector<std::string> expected;
};

class RegisterCriteriaTest : public ::testing::TestWithParam<CriteriaCase> {};

TEST_P(RegisterCriteriaTest, FiltersBecomeCriteriaInTheirOrder)
{
    const CriteriaCase& c = GetParam();
    // The expected owner criteria, id_tip_persoana_fj = i:3, carry the 3 passed here as the last
    // argument.
    EXPECT_EQ(Describe(BuildRegisterCriteria(Register(c.templateId), c.inputs, 3)), c.expected);
}

// Each register starts with its fixed criteria before the filters in descriptor order: the person
// type for 131 and 132, and an owner id for 134, 154 and 171. The cases show that the 1018 text is
// used only together with a 1106 value and is dropped when it is " - ". Text filters use LIKE or =
// depending on the register. The 1106 and 1107 number fields take their leading digits, or 0 when
// there are none. A default DateTime adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Registers, RegisterCriteriaTest,
    ::testing::Values(
        CriteriaCase{"LegalPersonsWithoutFilters", 131, {}, {"tip_persoana = i:0"}},
        CriteriaCase{"LegalPersonsCuiWithRo",
                     131,
                     {{1105, {.text = "Lemn"}}, {1018, {.text = "RO"}}, {1106, {.text = "123"}}},
                     {"tip_persoana = i:0", "denumire LIKE s:Lemn", "cf_atribut = s:RO",
                      "cf_cnp_numar = s:123"}},
        CriteriaCase{"LegalPersonsCuiWithoutAttribute",
                     131,
                     {{1018, {.text = " - "}}, {1106, {.text = "123"}}},
                     {"tip_persoana = i:0", "cf_cnp_numar = s:123"}},
        CriteriaCase{"LegalPersonsAttributeIgnoredWithoutCui",
                     131,
                     {{1018, {.text = "RO"}}, {1019, {.id = 5}}, {1010, {.id = 77}}},
                     {"tip_persoana = i:0", "id_tip_judet = i:5", "id_tip_localitate = i:77"}},
        CriteriaCase{"NaturalPersonsTextFields",
                     132,
                     {{1105, {.text = "Pop"}}, {1007, {.text = "1800101"}}, {1008, {.text = "SV"}},
                      {1009, {.text = "123456"}}},
                     {"tip_persoana = i:1", "denumire LIKE s:Pop", "cf_cnp_numar = s:1800101",
                      "bi_serie = s:SV", "bi_numar = s:123456"}},
        CriteriaCase{"DepotsOwnerFirstAndExactName",
                     134,
                     {{1105, {.text = "Depozit"}}, {1011, {.id = 2}}},
                     {"id_tip_persoana_fj = i:3", "id_tip_gestiune_fel = i:2",
                      "denumire = s:Depozit"}},
        CriteriaCase{"MachinesHaveNoOwnerFilter", 135, {{1105, {.text = "Gater"}}},
                     {"denumire = s:Gater"}},
        CriteriaCase{"EntryNoteNumberFromLeadingDigits",
                     159,
                     {{1106, {.text = "12ab"}}},
                     {"numar = i:12"}},
        CriteriaCase{"NumberWithoutDigitsFiltersOnZero", 173, {{1107, {.text = "abc"}}},
                     {"numar = i:0"}},
        CriteriaCase{"UncheckedDateAddsNothing", 173, {{1016, {.date = DateTime()}}}, {}},
        CriteriaCase{"SawingReportsPeriodAndDepots",
                     167,
                     {{1106, {.text = "2024"}}, {1107, {.text = "7"}}, {1010, {.id = 4}},
                      {1011, {.id = 9}}},
                     {"anul = i:2024", "luna = i:7", "id_tip_gestiune_bustean = i:4",
                      "id_tip_gestiune_cherestea = i:9"}},
        CriteriaCase{"ActsOwnerThenFiltersWithNameLike",
                     154,
                     {{1106, {.text = "Parchet"}}, {1013, {.id = 3}}},
                     {"id_tip_persoana_fj = i:3", "id_tip_stare_document = i:3",
                      "denumire LIKE s:Parchet"}},
        CriteriaCase{"SeriesOwnerThenSeries", 171, {{1106, {.text = "AB"}}},
                     {"id_tip_persoana_fj = i:3", "serie = s:AB"}}),
    [](const ::testing::TestParamInfo<CriteriaCase>& p) { return std::string(p.param.name); });

TEST(RegisterCriteriaDateTest, CheckedDateFiltersOnThatDay)
{
    // Built here rather than in a static table: the date type's tables are static objects of
    // another file.
    FilterInputs inputs{{1016, {.date = DateTime(2024, 5, 17, 13, 45)}}};
    // The time part is dropped: 13:45 on 17 May filters on 17/05/2024 00:00.
    EXPECT_EQ(Describe(BuildRegisterCriteria(Register(159), inputs, 3)),
              std::vector<std::string>{"data = d:17/05/2024 00:00"});
}

// Every descriptor needs a delete procedure and at least one column, and every combo filter must
// yield an id. The set of template ids must be exactly these sixteen, and 140 must not be found.
TEST(RegisterDescriptorsTest, SixteenRegistersWithTheirDeleteProcedures)
{
    std::set<int> ids;
    for (const RegisterDescriptor& d : RegisterDescriptors()) {
        ids.insert(d.templateId);
        EXPECT_NE(d.deleteProcedure, nullptr) << d.templateId;
        EXPECT_FALSE(d.columns.empty()) << d.templateId;
        for (const FilterSpec& f : d.filters) {
            if (f.kind == FilterKind::Combo) {
                EXPECT_EQ(f.value, FilterValue::Id) << d.templateId << " " << f.ctrlId;
            }
        }
    }
    EXPECT_EQ(ids, (std::set<int>{131, 132, 134, 135, 136, 145, 151, 154, 159, 161, 163, 165, 167,
                                  169, 171, 173}));
    EXPECT_EQ(FindRegisterDescriptor(140), nullptr);
}

// Leading spaces are skipped, and digits are read up to the first other character. Text with no
// leading digit gives 0, and a value beyond int is clamped to 2147483647.
TEST(CriterionNumberTest, ClampsToTheBoundRange)
{
    EXPECT_EQ(CriterionNumber("42"), 42);
    EXPECT_EQ(CriterionNumber("  17 bis"), 17);
    EXPECT_EQ(CriterionNumber("-5"), -5);
    EXPECT_EQ(CriterionNumber("x12"), 0);
    EXPECT_EQ(CriterionNumber(""), 0);
    EXPECT_EQ(CriterionNumber("99999999999"), 2147483647);
}

// Unlike CriterionNumber, ParseInteger gives nullopt for empty text, trailing non-space characters
// or overflow. Only the surrounding spaces are tolerated.
TEST(SerieRangeChecksTest, IntegersOfTheNumberFields)
{
    using serie_range::ParseInteger;
    EXPECT_EQ(ParseInteger("10"), 10);
    EXPECT_EQ(ParseInteger(" 7 "), 7);
    EXPECT_EQ(ParseInteger(""), std::nullopt);
    EXPECT_EQ(ParseInteger("1x"), std::nullopt);
    EXPECT_EQ(ParseInteger("99999999999"), std::nullopt);
}

// Each value name must be unique and appear as :name in kDeclaredCountSql, so the series and both
// bounds reach the query as bound parameters.
TEST(SerieRangeChecksTest, CountQueryNamesEachValueOnce)
{
    const auto values = serie_range::DeclaredCountValues("A'B", 10, 20);
    std::set<std::string> names;
    for (const NamedValue& v : values) {
        EXPECT_TRUE(names.insert(v.name).second) << v.name;
        EXPECT_NE(std::string(serie_range::kDeclaredCountSql).find(":" + v.name),
                  std::string::npos)
            << v.name;
    }
    // The typed series never becomes part of the text.
    EXPECT_EQ(std::string(serie_range::kDeclaredCountSql).find("A'B"), std::string::npos);
}

}  // namespace
