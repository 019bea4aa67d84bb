#include "prinvex/ReportDefinitionReader.h"

#include <gtest/gtest.h>

#include <string>

using namespace prinvex;

namespace {

// Builds a whole definition from its three varying parts; the title holds Romanian letters so
// UTF-8 text is exercised.
std::string Report(const std::string& parameters, const std::string& datasets, const std::string& layout)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<report><title>Stocuri ș ț</title>"
           "<parameters>" + parameters + "</parameters><datasets>" + datasets + "</datasets><layout>" + layout
        + "</layout></report>";
}

// kDataSet, kTable and kParam together make the smallest valid report: an int parameter p used by
// the SQL, one data set d, and one table with one column on it.
const std::string kDataSet = "<dataset name=\"d\"><sql>select a from t where x = :p</sql></dataset>";
const std::string kTable = "<table dataset=\"d\"><column caption=\"A\" field=\"a\"/></table>";
const std::string kParam = "<parameter name=\"p\" type=\"int\"/>";

struct Case {
    const char* name;
    std::string xml;
    const char* error;  // nullptr: the definition is valid
};

class DefinitionCases : public ::testing::TestWithParam<Case> {};

TEST_P(DefinitionCases, ReadsOrNamesTheFault)
{
    const Case& c = GetParam();
    ReportDefinition def;
    std::string error;
    const bool ok = ReadReportDefinition(c.xml, def, error);
    // A null expected error means the read must succeed.
    if (!c.error) {
        EXPECT_TRUE(ok) << error;
    } else {
        EXPECT_FALSE(ok);
        // Matching by find lets a case give only the part of the message that matters, such as the
        // line prefix or the named value.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

INSTANTIATE_TEST_SUITE_P(Definitions, DefinitionCases,
    ::testing::Values(
        Case{"valid", Report(kParam, kDataSet, kTable), nullptr},
        Case{"no_parameters_at_all", Report("", kDataSet, kTable), nullptr},
        Case{"missing_data_set", Report(kParam, "", kTable), "the report has no data set"},
        Case{"data_set_without_sql", Report(kParam, "<dataset name=\"d\"><sql> </sql></dataset>", kTable),
            "data set 'd' has no SQL text"},
        Case{"duplicate_data_set", Report(kParam, kDataSet + kDataSet, kTable), "data set 'd' is declared twice"},
        Case{"unknown_parameter_type", Report("<parameter name=\"p\" type=\"money\"/>", kDataSet, kTable),
            "unknown parameter type 'money' of parameter 'p'"},
        Case{"parameter_without_name", Report("<parameter type=\"int\"/>", kDataSet, kTable),
            "a parameter has no name"},
        Case{"parameter_twice_in_other_case",
            Report(kParam + "<parameter name=\"P\" type=\"text\"/>", kDataSet, kTable),
            "parameter 'P' is declared twice"},
        Case{"default_of_wrong_type", Report("<parameter name=\"p\" type=\"int\" default=\"abc\"/>", kDataSet, kTable),
            "the default 'abc' of parameter 'p' does not fit its type"},
        Case{"unclosed_element", "<?xml version=\"1.0\"?>\n<report><title>x</title>\n<datasets>",
            "line 3: the element 'datasets' is not closed"},
        Case{"mismatched_end_tag", "<?xml version=\"1.0\"?>\n<report>\n<title>x</titel></report>",
            "line 3: the end tag 'titel' does not close the element 'title' of line 3"},
        Case{"wrong_root", "<?xml version=\"1.0\"?><raport><title>x</title></raport>", "not 'report'"},
        Case{"not_utf8", "<?xml version=\"1.0\" encoding=\"windows-1250\"?><report/>", "must be written in UTF-8"},
        Case{"semantic_error_names_its_line", Report("\n\n<parameter name=\"p\" type=\"money\"/>", kDataSet, kTable),
            "line 4: unknown parameter type"},
        Case{"table_on_unknown_data_set", Report(kParam, kDataSet, "<table dataset=\"x\"><column field=\"a\"/></table>"),
            "unknown data set 'x'"},
        Case{"no_table", Report(kParam, kDataSet, ""), "the report has no table"},
        Case{"table_without_columns", Report(kParam, kDataSet, "<table dataset=\"d\"/>"), "has no column"},
        Case{"bad_width", Report(kParam, kDataSet, "<table dataset=\"d\"><column field=\"a\" width=\"-3\"/></table>"),
            "bad width '-3'"},
        Case{"bad_format", Report(kParam, kDataSet, "<table dataset=\"d\"><column field=\"a\" format=\"number:9\"/></table>"),
            "unknown format 'number:9'"},
        Case{"bad_total", Report(kParam, kDataSet, "<table dataset=\"d\"><column field=\"a\" total=\"avg\"/></table>"),
            "unknown total 'avg'"},
        Case{"bad_orientation",
            "<?xml version=\"1.0\"?><report><page orientation=\"sideways\"/></report>", "unknown page orientation"}),
    [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

TEST(ReportDefinition, ReadsEveryPartOfAFullDefinition)
{
    // The table's dataset="S" names the data set "s", so data set references match regardless of
    // case; the &lt; in the SQL comes back as '<'.
    const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<report><title>Situația stocurilor</title><subtitle>lunar</subtitle>"
        "<page orientation=\"landscape\" page-text=\"Pagina {page}\"/>"
        "<parameters><parameter name=\"anul\" type=\"int\" caption=\"Anul\" default=\"2026\"/>"
        "<parameter name=\"de_la\" type=\"date\"/><parameter name=\"x\" type=\"bool\" hidden=\"yes\"/></parameters>"
        "<datasets><dataset name=\"s\"><sql>select a, b from t where c &lt; :anul</sql></dataset></datasets>"
        "<layout><table dataset=\"S\" caption=\"Stoc\" group=\"b\" group-caption=\"Gestiunea\" total-caption=\"Sumă\">"
        "<column caption=\"Nr.\" width=\"8\"/>"
        "<column caption=\"Cantitate\" field=\"a\" width=\"22.5\" format=\"number:3\" total=\"sum\"/>"
        "<column caption=\"Data\" field=\"b\" align=\"center\" format=\"date\"/>"
        "</table></layout></report>";
    ReportDefinition def;
    std::string error;
    ASSERT_TRUE(ReadReportDefinition(xml, def, error)) << error;
    EXPECT_EQ(def.title, "Situația stocurilor");
    EXPECT_TRUE(def.landscape);
    EXPECT_EQ(def.pageText, "Pagina {page}");
    ASSERT_EQ(def.parameters.size(), 3u);
    EXPECT_EQ(def.parameters[0].type, ParamType::Int);
    EXPECT_TRUE(def.parameters[0].hasDefault);
    EXPECT_EQ(def.parameters[0].defaultValue, "2026");
    EXPECT_FALSE(def.parameters[1].hasDefault);
    EXPECT_TRUE(def.parameters[2].hidden);
    // ParameterIndex finds anul from "ANUL", so lookup by name ignores case.
    EXPECT_EQ(def.ParameterIndex("ANUL"), 0);
    ASSERT_EQ(def.dataSets.size(), 1u);
    EXPECT_EQ(def.dataSets[0].sql, "select a, b from t where c < :anul");
    ASSERT_EQ(def.tables.size(), 1u);
    const TableDef& t = def.tables[0];
    EXPECT_EQ(t.groupField, "b");
    EXPECT_EQ(t.totalCaption, "Sumă");
    ASSERT_EQ(t.columns.size(), 3u);
    // A column without a field is the row number and is right-aligned without an align attribute.
    EXPECT_TRUE(t.columns[0].field.empty());
    EXPECT_EQ(t.columns[0].align, Align::Right);  // the row number
    // Widths may be fractional.
    EXPECT_DOUBLE_EQ(t.columns[1].width, 22.5);
    EXPECT_EQ(t.columns[1].format.kind, FormatKind::Number);
    EXPECT_EQ(t.columns[1].format.decimals, 3);
    // A number-formatted column with no align attribute also comes out right-aligned, while the
    // date column keeps the center it asks for.
    EXPECT_EQ(t.columns[1].align, Align::Right);
    EXPECT_EQ(t.columns[1].total, TotalKind::Sum);
    EXPECT_EQ(t.columns[2].align, Align::Center);
    EXPECT_EQ(t.columns[2].format.kind, FormatKind::Date);
}

TEST(ReportDefinition, AttributesMaySpreadOverLinesAndTabs)
{
    // Attributes here are split by newlines, CRLF and tabs, with spaces before '>' and before
    // '/>', which the reader must all accept.
    const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<report><title>t</title>"
        "<datasets><dataset\n  name=\"d\"><sql>select 'a  b' as x,\n\t1 as y</sql></dataset></datasets>"
        "<layout><table dataset=\"d\"\r\n       caption=\"C\"\n\t\tempty-text=\"Nimic  aici\"  >"
        "<column caption=\"X\"\n field=\"x\"\n\t format=\"text\"\n  /></table></layout></report>";
    ReportDefinition def;
    std::string error;
    ASSERT_TRUE(ReadReportDefinition(xml, def, error)) << error;
    ASSERT_EQ(def.tables.size(), 1u);
    EXPECT_EQ(def.tables[0].caption, "C");
    EXPECT_EQ(def.tables[0].emptyText, "Nimic  aici");  // quoted values keep their spaces
    ASSERT_EQ(def.tables[0].columns.size(), 1u);
    EXPECT_EQ(def.tables[0].columns[0].field, "x");
    EXPECT_EQ(def.tables[0].columns[0].format.kind, FormatKind::Text);
    EXPECT_EQ(def.dataSets[0].sql, "select 'a  b' as x,\n\t1 as y");  // element text is left alone
}

// Attribute values keep exactly the text between their quotes, with the entities decoded.
struct AttributeCase {
    const char* name;
    const char* attribute;  // the default attribute of a text parameter, as written in the file
    const char* value;      // what the definition holds; nullptr: the file is refused
    const char* error;
};

class Attributes : public ::testing::TestWithParam<AttributeCase> {};

TEST_P(Attributes, KeepTheirTextOrNameTheLine)
{
    const AttributeCase& c = GetParam();
    const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<report>\n<parameters>\n"
        "  <parameter name=\"p\" type=\"text\"\n    " + std::string(c.attribute) + "/>\n</parameters>"
        "<datasets>" + kDataSet + "</datasets><layout>" + kTable + "</layout></report>";
    ReportDefinition def;
    std::string error;
    const bool ok = ReadReportDefinition(xml, def, error);
    // A non-null value means the read must succeed and store exactly that default; otherwise the
    // whole error message must match.
    if (c.value) {
        ASSERT_TRUE(ok) << error;
        ASSERT_EQ(def.parameters.size(), 1u);
        EXPECT_TRUE(def.parameters[0].hasDefault);
        EXPECT_EQ(def.parameters[0].defaultValue, c.value);
    } else {
        EXPECT_FALSE(ok);
        EXPECT_EQ(error, c.error);
    }
}

// Either quote character may enclose a value holding the other, and the five named entities and
// decimal and hex references are decoded. Leading, trailing and doubled spaces stay, an empty
// value is still a default, and spaces around '=' are allowed. Refused: unclosed or unquoted
// values, unknown entities, a bare '&', a literal '<', the same attribute twice in another case,
// attributes without white space between them, and an attribute with no value.
INSTANTIATE_TEST_SUITE_P(Definitions, Attributes,
    ::testing::Values(
        AttributeCase{"double_quotes_inside_apostrophes", "default='say \"hi\"'", "say \"hi\"", nullptr},
        AttributeCase{"apostrophe_inside_double_quotes", "default=\"O'Neill\"", "O'Neill", nullptr},
        AttributeCase{"named_entities", "default=\"&apos;a&apos; &quot;b&quot; &lt;&gt;&amp;\"", "'a' \"b\" <>&",
            nullptr},
        AttributeCase{"numeric_references", "default=\"&#355;&#x219;\"", "ţș", nullptr},
        AttributeCase{"spaces_kept", "default=\"  two  spaces &amp; \"", "  two  spaces & ", nullptr},
        AttributeCase{"empty", "default=\"\"", "", nullptr},
        AttributeCase{"spaces_around_equals", "default = 'x'", "x", nullptr},
        AttributeCase{"unclosed_value", "default=\"abc/>", nullptr,
            "line 5: the value of the attribute 'default' holds a '<' (write &lt;) or is not closed"},
        AttributeCase{"value_without_quotes", "default=abc", nullptr,
            "line 5: the value of the attribute 'default' is not in quotes"},
        AttributeCase{"unknown_entity", "default=\"&nbsp;\"", nullptr, "line 5: unknown entity '&nbsp;'"},
        AttributeCase{"bare_ampersand", "default=\"a & b\"", nullptr,
            "line 5: an '&' that starts no entity (write &amp;)"},
        AttributeCase{"less_than", "default=\"a < b\"", nullptr,
            "line 5: the value of the attribute 'default' holds a '<' (write &lt;) or is not closed"},
        AttributeCase{"written_twice", "default=\"a\" DEFAULT=\"b\"", nullptr,
            "line 5: the attribute 'DEFAULT' is written twice"},
        AttributeCase{"no_space_between", "default=\"a\"hidden=\"yes\"", nullptr,
            "line 5: white space is expected before an attribute of 'parameter'"},
        AttributeCase{"no_value", "hidden", nullptr, "line 5: the attribute 'hidden' has no value"}),
    [](const ::testing::TestParamInfo<AttributeCase>& p) { return std::string(p.param.name); });

TEST(ReportDefinition, SqlMayStandInACdataSection)
{
    const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><report><datasets><dataset name=\"d\">"
        "<sql><![CDATA[select a from t where b < 3 and c <> 'x&y']]></sql></dataset></datasets>"
        "<layout>" + kTable + "</layout></report>";
    ReportDefinition def;
    std::string error;
    ASSERT_TRUE(ReadReportDefinition(xml, def, error)) << error;
    // Inside CDATA the '<', '<>' and '&' stay literal, and no entity is decoded.
    EXPECT_EQ(def.dataSets[0].sql, "select a from t where b < 3 and c <> 'x&y'");
}

TEST(ReportDefinition, NestingHasALimit)
{
    std::string xml = "<?xml version=\"1.0\"?><report>";
    for (int i = 0; i < 100; ++i)
        xml += "<a>";
    ReportDefinition def;
    std::string error;
    EXPECT_FALSE(ReadReportDefinition(xml, def, error));
    EXPECT_EQ(error, "line 1: elements nested deeper than 64");
}

TEST(ReportDefinition, ParameterDisplayQuery)
{
    const std::string xml = Report("<parameter name=\"g\" type=\"int\" caption=\"Gestiune\" default=\"0\">"
                                   "<display>select denumire from g where id = :g</display></parameter>",
        kDataSet, kTable);
    ReportDefinition def;
    std::string error;
    ASSERT_TRUE(ReadReportDefinition(xml, def, error)) << error;
    // A parameter's display child holds a query kept with the parameter, apart from its default.
    EXPECT_EQ(def.parameters[0].displaySql, "select denumire from g where id = :g");

    EXPECT_FALSE(ReadReportDefinition(Report("<parameter name=\"g\" type=\"int\"><display> </display></parameter>",
                                          kDataSet, kTable),
        def, error));
    EXPECT_EQ(error, "line 2: the display query of parameter 'g' is empty");
}

TEST(ReportDefinition, FileThatCannotBeReadFails)
{
    ReportDefinition def;
    std::string error;
    // A path that cannot be opened gives a fixed message with no line prefix.
    EXPECT_FALSE(LoadReportDefinition("no-such-folder/NONE.RPT", def, error));
    EXPECT_EQ(error, "the file cannot be read");
}

TEST(ReportDefinition, SampleReportOfTheTestsIsValid)
{
    ReportDefinition def;
    std::string error;
    // PRINVEX_FIXTURES names the folder of the sample files; the sample holds two tables.
    ASSERT_TRUE(LoadReportDefinition(PRINVEX_FIXTURES "/PROBE.RPT", def, error)) << error;
    EXPECT_EQ(def.title, "Situația cantităților pe specii");
    EXPECT_EQ(def.tables.size(), 2u);
}

}  // namespace
