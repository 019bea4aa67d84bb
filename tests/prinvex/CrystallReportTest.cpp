/*
 * Renders report definitions with CCrystallReport against a PostgreSQL test cluster and checks the
 * PDFs it writes by their extracted text and page count. The first suite uses the probe report and
 * table: rendering, parameter binding and types, failures to open, to set parameters, to log on
 * and to export, and where messages go. The second suite renders the deliveries report and
 * hand-written definitions over the deliveries table, checking wrapping, Romanian number formats,
 * NULL parameters and the messages that name faults in a definition. Each fixture writes into its
 * own temporary folder, and RecordedMessages captures the messages shown to the user.
 */
#include "ReportTestSupport.h"

#include "PgCluster.h"
#include "prinvex/CrystallReport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using prinvex::test::PdfPages;
using prinvex::test::PdfText;
using prinvex::test::RecordedMessages;
using tarvo::test::PgCluster;

// PRINVEX_FIXTURES must expand to a string literal, which is joined at compile time with the file
// name.
const std::string kProbe = PRINVEX_FIXTURES "/PROBE.RPT";

class CrystallReportTest : public ::testing::Test {
protected:
    // The probe table is created once for the whole suite, before its first test runs.
    static void SetUpTestSuite() { prinvex::test::CreateProbeTable(); }

    // A report on the probe table for the year 2026, logged on to the test database.
    void OpenProbe(CCrystallReport& report, const std::string& name)
    {
        // The report is opened first because parameters and logon act on the open report; other
        // tests show both fail when nothing is open. A failing ASSERT here ends only this helper.
        ASSERT_EQ(report.SetRaport(kProbe), 1);
        ASSERT_EQ(report.AddParameter("de_la", DateTime(2026, 1, 1)), 1);
        // The name is given in capitals and as text, yet FillParamList lists it as pana_la, so
        // names are matched without regard to case.
        ASSERT_EQ(report.AddParameter("PANA_LA", std::string("31.12.2026")), 1);
        ASSERT_EQ(report.AddParameter("denumire", name), 1);
        ASSERT_EQ(report.SetConexiune(PgCluster::Get().SocketDir(), PgCluster::kTestDatabase, "postgres", "", 0, 0), 1);
    }

    // Every path lies inside the fixture's temporary folder.
    std::string PdfPath(const std::string& name) const { return dir_.filePath(QString::fromStdString(name)).toStdString(); }

    // A new folder for each test object, removed with its contents when the test ends.
    QTemporaryDir dir_;
};

TEST_F(CrystallReportTest, RendersTitleParametersGroupsTotalsAndRomanianLetters)
{
    RecordedMessages messages;
    CCrystallReport report;
    OpenProbe(report, "O'Neill");
    const std::string pdf = PdfPath("probe.pdf");
    ASSERT_EQ(report.SaveRaport("", pdf, 0), 1);
    // A successful render shows no message.
    EXPECT_TRUE(messages.texts.empty());

    const std::string text = PdfText(pdf);
    // Group headers and totals for each species, Romanian letters in both cases, dates as
    // day.month.year, numbers with comma decimals and dot thousands, and page footers for the
    // first and last of three pages.
    for (const char* expected : {"Situația cantităților pe specii", "ă â î ș ț Ă Â Î Ș Ț", "De la data:", "01.01.2026",
             "Până la data:", "31.12.2026", "Specia: Fag", "Specia: Stejar roșu", "Buștean țâșnit", "Cherestea în stivă",
             "01.03.2026", "2,500", "4,125", "Total Fag", "6,625", "Total Stejar roșu", "7,000", "Lot 90",
             "2.061,125", "Pagina 1 din 3", "Pagina 3 din 3"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    // Outside the period, and a hidden parameter is not listed.
    EXPECT_EQ(text.find("Lemn de foc vechi"), std::string::npos);
    // intern does not appear on the page, yet FillParamList still returns it.
    EXPECT_EQ(text.find("intern"), std::string::npos);
    EXPECT_EQ(PdfPages(pdf), 3);
}

TEST_F(CrystallReportTest, ParameterValuesAreBoundNeverPasted)
{
    RecordedMessages messages;
    struct Case {
        std::string name;
        bool found;
    };
    // The name is bound as a value, so quotes and SQL fragments are searched for literally and
    // match nothing. The row count afterwards must show the table was left untouched.
    for (const Case& c : {Case{"O'Neill", true}, Case{"x' or '1'='1", false},
             Case{"'; drop table prinvex_probe; --", false}}) {
        CCrystallReport report;
        OpenProbe(report, c.name);
        const std::string pdf = PdfPath("search.pdf");
        ASSERT_EQ(report.SaveRaport("", pdf, 0), 1) << c.name;
        const std::string text = PdfText(pdf);
        // The checks start at the search results heading, so text elsewhere on the page does not
        // count.
        const std::string results = text.substr(text.find("Rezultatul căutării"));
        EXPECT_EQ(results.find("O'Neill") != std::string::npos, c.found) << c.name << "\n" << results;
        EXPECT_EQ(results.find("Nicio înregistrare găsită") != std::string::npos, !c.found) << c.name;
        EXPECT_EQ(results.find("Lot 1"), std::string::npos) << c.name;
    }
    // psql's output for the count, including its trailing newline.
    EXPECT_EQ(PgCluster::Get().Psql(PgCluster::kTestDatabase, "select count(*) from prinvex_probe"), "94\n");
    EXPECT_TRUE(messages.texts.empty());
}

// The test host's whole locale is Romanian (see ReportTestSupport.h): a decimal parameter is
// still bound with its decimals, whether the clerk typed it with a comma or a caller gave a number.
TEST_F(CrystallReportTest, DecimalNumberParameterFiltersTheRows)
{
    // The same value as a comma-decimal string, as typed on a Romanian host, as a point-decimal
    // string and as a double; each must filter the same rows and print as 4,1.
    for (const RaportValue& minim : {RaportValue(std::string("4,1")), RaportValue(std::string("4.1")), RaportValue(4.1)}) {
        CCrystallReport report;
        OpenProbe(report, "");
        ASSERT_EQ(report.AddParameter("minim", minim), 1);
        const std::string pdf = PdfPath("minim.pdf");
        ASSERT_EQ(report.SaveRaport("", pdf, 0), 1);
        const std::string text = PdfText(pdf);
        EXPECT_EQ(text.find("Buștean țâșnit"), std::string::npos) << text;
        EXPECT_NE(text.find("Cherestea în stivă"), std::string::npos) << text;
        // The newline stops Lot 8 from matching a longer lot number.
        EXPECT_EQ(text.find("Lot 8\n"), std::string::npos) << text;
        EXPECT_NE(text.find("Lot 9"), std::string::npos) << text;
        EXPECT_NE(text.find("Cantitate minimă: 4,1"), std::string::npos) << text;
    }
}

TEST_F(CrystallReportTest, MissingReportFileIsShownAndDropsTheOpenReport)
{
    RecordedMessages messages;
    CCrystallReport report;
    ASSERT_EQ(report.SetRaport(kProbe), 1);
    const std::string missing = PdfPath("NU_EXISTA.RPT");
    // A failed second open also drops the first report. Parameters and export then fail without a
    // message, so the open failure stays the only one.
    EXPECT_EQ(report.SetRaport(missing), 0);
    EXPECT_EQ(messages.texts, std::vector<std::string>{"Catch err: Failed to open " + missing});
    EXPECT_EQ(report.IsOpen(), 0);
    EXPECT_EQ(report.AddParameter("de_la", DateTime(2026, 1, 1)), 0);
    EXPECT_EQ(report.SaveRaport("", PdfPath("x.pdf"), 0), 0);
    EXPECT_EQ(messages.texts.size(), 1u);
}

TEST_F(CrystallReportTest, SecondReportReplacesTheFirstAndKeepsTheLogOn)
{
    // A minimal hand-written definition: one data set counting the probe rows and one table column
    // to show the count.
    const std::string other = PdfPath("OTHER.RPT");
    std::ofstream(other) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><report><title>Al doilea raport</title>"
                            "<datasets><dataset name=\"d\"><sql>select count(*) as n from prinvex_probe</sql></dataset>"
                            "</datasets><layout><table dataset=\"d\"><column caption=\"Rânduri\" field=\"n\"/></table>"
                            "</layout></report>";
    CCrystallReport report;
    OpenProbe(report, "");
    // The second definition replaces the first, and the earlier logon still holds: the render
    // succeeds without calling SetConexiune again.
    ASSERT_EQ(report.SetRaport(other), 1);
    EXPECT_EQ(report.GetTitle(), "Al doilea raport");
    EXPECT_EQ(report.AddParameter("de_la", DateTime(2026, 1, 1)), 0);  // the first report's parameter is gone
    const std::string pdf = PdfPath("other.pdf");
    ASSERT_EQ(report.SaveRaport("", pdf, 0), 1);
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("Al doilea raport"), std::string::npos) << text;
    EXPECT_NE(text.find("94"), std::string::npos) << text;
}

TEST_F(CrystallReportTest, ParameterFailures)
{
    RecordedMessages messages;
    CCrystallReport report;
    ASSERT_EQ(report.SetRaport(kProbe), 1);
    // Unknown names and positions fail quietly, while a value the parameter's type cannot take
    // fails with a message.
    EXPECT_EQ(report.AddParameter("nu_exista", 1), 0);
    EXPECT_EQ(report.AddParameter(99L, 1), 0);
    EXPECT_TRUE(messages.texts.empty());  // unknown names and positions are no errors

    EXPECT_EQ(report.AddParameter("minim", std::string("mult")), 0);
    EXPECT_EQ(report.AddParameter(1L, 5), 0);  // a number is no date
    EXPECT_EQ(report.AddParameter(3L, 2.5), 1);
    // The message for the failure by position ends without a name.
    EXPECT_EQ(messages.texts,
        (std::vector<std::string>{"Catch err: Failed to add parameter minim", "Catch err: Failed to add parameter "}));
}

TEST_F(CrystallReportTest, LogOnFailures)
{
    RecordedMessages messages;
    CCrystallReport report;
    EXPECT_EQ(report.SetConexiune(PgCluster::Get().SocketDir(), PgCluster::kTestDatabase, "postgres", "", 0, 0), 0);
    EXPECT_TRUE(messages.texts.empty());  // nothing open: nothing to log on

    ASSERT_EQ(report.SetRaport(kProbe), 1);
    // A database that does not exist fails the logon with a message. The later export is refused
    // with the not-connected message and writes no file.
    EXPECT_EQ(report.SetConexiune(PgCluster::Get().SocketDir(), "nu_exista", "postgres", "", 0, 0), 0);
    EXPECT_EQ(report.SaveRaport("", PdfPath("x.pdf"), 0), 0);
    EXPECT_EQ(messages.texts,
        (std::vector<std::string>{"Catch err: Failed to logonserver ", "Nu sunteti conectat la baza de date"}));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(PdfPath("x.pdf"))));
}

// The program's own connection may be the ODBC data source named after the server: the report
// logs on through it and writes no data source, neither over that one nor beside it.
TEST_F(CrystallReportTest, LogOnThroughTheProgramsDataSourceWritesNoDataSource)
{
    // A private odbc.ini defines a data source named like the server argument, and HOME points at
    // an empty folder, so any user-level ODBC file the report wrote would show up there.
    const QString odbcIni = dir_.filePath(QStringLiteral("odbc.ini"));
    const std::string entry = "[TARVO_AGENT]\nDriver=" + PgCluster::OdbcDriver() + "\nServername="
        + PgCluster::Get().SocketDir() + "\nPort=5432\nDatabase=" + PgCluster::kTestDatabase + "\n";
    std::ofstream(odbcIni.toStdString()) << entry;
    const QString home = dir_.filePath(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(home));
    const QByteArray previousHome = qgetenv("HOME");
    qputenv("ODBCINI", odbcIni.toLocal8Bit());
    qputenv("HOME", home.toLocal8Bit());

    RecordedMessages messages;
    CCrystallReport report;
    ASSERT_EQ(report.SetRaport(kProbe), 1);
    EXPECT_EQ(report.SetConexiune("TARVO_AGENT", PgCluster::kTestDatabase, "postgres", "", 0, 0), 1);
    EXPECT_EQ(report.IsLoggedOn(), 1);
    EXPECT_TRUE(messages.texts.empty());

    // The environment is put back first; then odbc.ini must be byte for byte what was written, and
    // the fake home must hold no entries, hidden ones included.
    qputenv("HOME", previousHome);
    qunsetenv("ODBCINI");
    std::ifstream in(odbcIni.toStdString());
    const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(after, entry);
    EXPECT_EQ(QDir(home).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

TEST_F(CrystallReportTest, FailingDataSetShowsTheDatabaseError)
{
    // The definition selects a column the table lacks, so the database's error must reach the only
    // message, prefixed with the data set's name.
    const std::string path = PdfPath("BAD.RPT");
    std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><report><title>t</title>"
                           "<datasets><dataset name=\"d\"><sql>select nu_exista from prinvex_probe</sql></dataset>"
                           "</datasets><layout><table dataset=\"d\"><column field=\"nu_exista\"/></table></layout></report>";
    RecordedMessages messages;
    CCrystallReport report;
    ASSERT_EQ(report.SetRaport(path), 1);
    ASSERT_EQ(report.SetConexiune(PgCluster::Get().SocketDir(), PgCluster::kTestDatabase, "postgres", "", 0, 0), 1);
    EXPECT_EQ(report.SaveRaport("", PdfPath("bad.pdf"), 0), 0);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0].rfind("Setul de date 'd': ", 0), 0u) << messages.texts[0];
    EXPECT_NE(messages.texts[0].find("nu_exista"), std::string::npos) << messages.texts[0];
}

TEST_F(CrystallReportTest, IgnoredMessagesGoToTheBuffer)
{
    RecordedMessages messages;
    CCrystallReport report;
    // With messages ignored nothing is shown; each message is kept in a buffer, preceded by a
    // newline, and read back with GetMessages.
    report.SetIgnoreMessages(1);
    EXPECT_EQ(report.SetRaport("NU_EXISTA.RPT"), 0);
    ASSERT_EQ(report.SetRaport(kProbe), 1);
    EXPECT_EQ(report.AddParameter("minim", std::string("mult")), 0);
    EXPECT_EQ(report.SaveRaport("", PdfPath("x.pdf"), 0), 0);  // not logged on
    EXPECT_TRUE(messages.texts.empty());
    // Here the failed export is recorded as an export failure, not as the not-connected text that
    // LogOnFailures shows.
    EXPECT_EQ(report.GetMessages(),
        "\nCatch err: Failed to open NU_EXISTA.RPT\nCatch err: Failed to add parameter minim"
        "\nCatch err: Failed to export " + PdfPath("x.pdf"));
}

TEST_F(CrystallReportTest, UnwritableTargetFailsTheExport)
{
    RecordedMessages messages;
    CCrystallReport report;
    OpenProbe(report, "");
    // The target's folders do not exist, so the export fails with the file-writing message naming
    // the path.
    const std::string target = PdfPath("nu/exista/r.pdf");
    EXPECT_EQ(report.SaveRaport("", target, 0), 0);
    EXPECT_EQ(messages.texts, std::vector<std::string>{"Nu am putut scrie fisierul " + target});
}

TEST_F(CrystallReportTest, ParameterListAndTypes)
{
    CCrystallReport report;
    std::vector<std::string> names{"left over"};
    // With no report open, FillParamList returns 0 and still empties the list.
    EXPECT_EQ(report.FillParamList(names), 0);
    EXPECT_TRUE(names.empty());
    ASSERT_EQ(report.SetRaport(kProbe), 1);
    ASSERT_EQ(report.FillParamList(names), 1);
    // Names come in lower case in the definition's order, the hidden one included.
    EXPECT_EQ(names, (std::vector<std::string>{"de_la", "pana_la", "minim", "denumire", "intern"}));

    struct Case {
        const char* name;
        const char* value;
        int result;
        int type;
        const char* message;
    };
    // For the decimal parameter the value steers the type: with a comma or a point it is 4,
    // without either it is 8. An unknown name returns 0, sets the type to -1 and replaces the
    // message; otherwise the message is left as it was.
    for (const Case& c : {Case{"de_la", "", 1, 12, "kept"}, Case{"denumire", "", 1, 1, "kept"},
             Case{"intern", "", 1, 8, "kept"}, Case{"minim", "2,5", 1, 4, "kept"}, Case{"minim", "2.5", 1, 4, "kept"},
             Case{"minim", "25", 1, 8, "kept"}, Case{"nu_exista", "", 0, -1, "\nParameter not finded."}}) {
        int type = 99;
        std::string message = "kept";
        EXPECT_EQ(report.FindParamType(c.name, c.value, type, message), c.result) << c.name;
        EXPECT_EQ(type, c.type) << c.name << " " << c.value;
        EXPECT_EQ(message, c.message) << c.name;
    }
}

}  // namespace

namespace {

using prinvex::test::Collapsed;
using prinvex::test::kLongDepot;
using prinvex::test::kLongReceivers;

const std::string kDeliveries = PRINVEX_FIXTURES "/LIVRARI.RPT";

class DeliveriesReportTest : public ::testing::Test {
protected:
    // The deliveries tables are created once for the suite.
    static void SetUpTestSuite() { prinvex::test::CreateDeliveriesTables(); }

    // Renders the deliveries report with the parameters given (none: their defaults or NULL).
    std::string Render(const std::vector<std::pair<std::string, RaportValue>>& parameters = {})
    {
        CCrystallReport report;
        EXPECT_EQ(report.SetRaport(kDeliveries), 1);
        for (const auto& [name, value] : parameters)
            EXPECT_EQ(report.AddParameter(name, value), 1) << name;
        EXPECT_EQ(report.SetConexiune(PgCluster::Get().SocketDir(), PgCluster::kTestDatabase, "postgres", "", 0, 0), 1);
        const std::string pdf = dir_.filePath(QStringLiteral("livrari.pdf")).toStdString();
        EXPECT_EQ(report.SaveRaport("", pdf, 0), 1);
        // When PRINVEX_SNAPSHOT_DIR is set, the PDF is also copied there for inspection; whether
        // the copy succeeds is not checked.
        if (const QByteArray keep = qgetenv("PRINVEX_SNAPSHOT_DIR"); !keep.isEmpty())
            QFile::copy(QString::fromStdString(pdf), QString::fromUtf8(keep) + "/LIVRARI.pdf");
        return Collapsed(PdfText(pdf));
    }

    QTemporaryDir dir_;
};

TEST_F(DeliveriesReportTest, LongNamesWrapWholeAndNumbersReadTheRomanianWay)
{
    RecordedMessages messages;
    const std::string text = Render();
    EXPECT_TRUE(messages.texts.empty());
    for (const char* receiver : kLongReceivers)
        EXPECT_NE(text.find(receiver), std::string::npos) << receiver << "\n" << text;
    EXPECT_NE(text.find(kLongDepot), std::string::npos) << text;
    // No ellipsis anywhere: long names must be wrapped whole, never cut.
    EXPECT_EQ(text.find("…"), std::string::npos) << text;
    // Romanian format: dots between thousands and a comma before the decimals.
    for (const char* number : {"1.234,50", "15.500,00", "0,25", "16.734,75"})
        EXPECT_NE(text.find(number), std::string::npos) << number << "\n" << text;
    // The header shows the depot's name for its id, "toate" for 0, and nothing for a NULL text.
    EXPECT_NE(text.find("Gestiune: toate"), std::string::npos) << text;
    // Depot id 0 must not print as a number.
    EXPECT_EQ(text.find("Gestiune: 0"), std::string::npos) << text;
}

TEST_F(DeliveriesReportTest, TextParameterTestedForNullFiltersOnlyWhenSet)
{
    RecordedMessages messages;
    // A NULL destination applies no filter, so every receiver is listed.
    const std::string all = Render({{"destinatar", std::monostate{}}});
    EXPECT_TRUE(messages.texts.empty()) << messages.texts.front();
    EXPECT_NE(all.find(kLongReceivers[2]), std::string::npos) << all;

    // Setting the destination and depot 1 restricts the rows to that receiver's delivery and puts
    // the depot's long name in the header.
    const std::string one = Render({{"destinatar", std::string(kLongReceivers[1])}, {"gestiune", 1}});
    EXPECT_TRUE(messages.texts.empty()) << messages.texts.front();
    EXPECT_EQ(one.find(kLongReceivers[0]), std::string::npos) << one;
    EXPECT_NE(one.find("15.500,00"), std::string::npos) << one;
    EXPECT_NE(one.find(std::string("Gestiune: ") + kLongDepot), std::string::npos) << one;
}

// A definition with one data set over the deliveries and one table written as given.
std::string DeliveriesWith(const std::string& sql, const std::string& table)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><report><title>t</title><datasets><dataset name=\"livrari\">"
           "<sql>" + sql + "</sql></dataset></datasets><layout>" + table + "</layout></report>";
}

TEST_F(DeliveriesReportTest, FaultsOfTheDefinitionNameWhatIsWrong)
{
    struct Case {
        const char* name;
        std::string xml;
        std::string message;
    };
    // The two long-text cases produce unbounded text, one by concatenation and one by a cast, and
    // are refused even though the layout never uses that column.
    const std::string names = "select id, destinatar from prinvex_livrari";
    const Case cases[] = {
        {"misspelt_field",
            DeliveriesWith(names, "<table dataset=\"livrari\"><column caption=\"Destinatar\" field=\"destinatr\"/></table>"),
            "Coloana 'Destinatar' cere campul 'destinatr', pe care setul de date 'livrari' nu il are"},
        {"misspelt_group",
            DeliveriesWith(names, "<table dataset=\"livrari\" group=\"gestuine\"><column field=\"id\"/></table>"),
            "Tabelul se grupeaza dupa campul 'gestuine', pe care setul de date 'livrari' nu il are"},
        {"long_text_column",
            DeliveriesWith("select destinatar || ' ' as obs, id from prinvex_livrari",
                "<table dataset=\"livrari\"><column field=\"id\"/></table>"),
            "Setul de date 'livrari': coloana 'obs' este un text lung; convertiti-o la varchar"},
        {"long_text_after_others",
            DeliveriesWith("select id, cantitate, destinatar::text as nota from prinvex_livrari",
                "<table dataset=\"livrari\"><column field=\"id\"/></table>"),
            "Setul de date 'livrari': coloana 'nota' este un text lung; convertiti-o la varchar"},
    };
    // Each faulty definition opens and logs on normally; the fault shows only at export, as one
    // message naming the column, the group field or the long-text column.
    for (const Case& c : cases) {
        const std::string path = dir_.filePath(QString::fromLatin1(c.name) + ".RPT").toStdString();
        std::ofstream(path) << c.xml;
        RecordedMessages messages;
        CCrystallReport report;
        ASSERT_EQ(report.SetRaport(path), 1) << c.name;
        ASSERT_EQ(report.SetConexiune(PgCluster::Get().SocketDir(), PgCluster::kTestDatabase, "postgres", "", 0, 0), 1);
        const std::string pdf = dir_.filePath(QStringLiteral("x.pdf")).toStdString();
        EXPECT_EQ(report.SaveRaport("", pdf, 0), 0) << c.name;
        EXPECT_EQ(messages.texts, std::vector<std::string>{c.message}) << c.name;
    }
}

}  // namespace
