/*
 * Exercises every shipped report definition in three steps. It first loads each .RPT file under
 * PRINVEX_REPORTS, then renders chosen reports to PDF against the demo agent database and searches
 * the pdftotext output for expected and absent strings, then renders them against an enlarged
 * database to check page layout and totals. Every run calls SetRaport, AddParameter, SetConexiune
 * and SaveRaport in that order, each returning 1 on success. RecordedMessages catches message
 * boxes, so the first caught text explains a failed save. kLargeDb alone receives the extra
 * fixture SQL, and kAgentDb keeps the demo data as created.
 */
#include "ReportTestSupport.h"

#include "AgentDatabase.h"
#include "PgCluster.h"
#include "common/text/DecimalText.h"
#include "prinvex/CrystallReport.h"
#include "prinvex/NumberText.h"
#include "prinvex/ReportDefinitionReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>

namespace {

using prinvex::test::PdfText;
using prinvex::test::RecordedMessages;
using tarvo::test::PgCluster;

// The database is created once for the suite by SetUpTestSuite.
constexpr const char* kAgentDb = "prinvex_agent";

TEST(ShippedReports, EveryFileIsAValidDefinition)
{
    const QStringList files = QDir(QStringLiteral(PRINVEX_REPORTS)).entryList({QStringLiteral("*.RPT")}, QDir::Files);
    // An empty or wrong folder fails here instead of passing with no files checked.
    ASSERT_FALSE(files.isEmpty());
    for (const QString& file : files) {
        prinvex::ReportDefinition def;
        std::string error;
        // PRINVEX_REPORTS must be a string literal for this compile-time concatenation. EXPECT
        // rather than ASSERT reports every bad file, not just the first.
        EXPECT_TRUE(prinvex::LoadReportDefinition(PRINVEX_REPORTS "/" + file.toStdString(), def, error))
            << file.toStdString() << ": " << error;
    }
}

// Parameters are added in the order listed. Each expected string must occur in the PDF text and
// each absent string must not.
struct ReportRun {
    const char* file;
    std::vector<std::pair<std::string, RaportValue>> parameters;
    std::vector<std::string> expected;
    std::vector<std::string> absent;
};

class ShippedReportRuns : public ::testing::TestWithParam<ReportRun> {
protected:
    static void SetUpTestSuite() { tarvo::test::CreateAgentDatabase(kAgentDb); }
};

// The reports of the catalogue and of the export's checks, run on the demo agent's data the
// way the report dialogs hand their parameters (integers, dates, check boxes as 0 or 1).
TEST_P(ShippedReportRuns, RunOnTheDemoAgent)
{
    const ReportRun& run = GetParam();
    // Declared before the report, so the handler is installed for the whole run and restored only
    // after the report is destroyed.
    RecordedMessages messages;
    CCrystallReport report;
    // Nothing can run without a loaded definition, hence ASSERT. A rejected parameter is only
    // EXPECTed, so every bad name is reported.
    ASSERT_EQ(report.SetRaport(std::string(PRINVEX_REPORTS "/") + run.file), 1);
    for (const auto& [name, value] : run.parameters)
        EXPECT_EQ(report.AddParameter(name, value), 1) << name;
    // Connects through the cluster's socket directory as postgres with an empty password. The two
    // trailing zeros are passed as given.
    ASSERT_EQ(report.SetConexiune(PgCluster::Get().SocketDir(), kAgentDb, "postgres", "", 0, 0), 1);
    QTemporaryDir dir;
    const std::string pdf = dir.filePath(QStringLiteral("r.pdf")).toStdString();
    // On a failed save, the first recorded message is printed as the reason.
    ASSERT_EQ(report.SaveRaport("", pdf, 0), 1) << (messages.texts.empty() ? "" : messages.texts[0]);
    if (const QByteArray keep = qgetenv("PRINVEX_SNAPSHOT_DIR"); !keep.isEmpty())
        QFile::copy(QString::fromStdString(pdf), QString::fromUtf8(keep) + "/" + QString::fromLatin1(run.file) + ".pdf");
    // Matching is by plain substring, so numbers must be written exactly as the report formats
    // them, as in "-47,500" with a decimal comma and three decimals.
    const std::string text = PdfText(pdf);
    for (const std::string& expected : run.expected)
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    for (const std::string& absent : run.absent)
        EXPECT_EQ(text.find(absent), std::string::npos) << absent << "\n" << text;
}

// There is no name generator, so gtest numbers these fourteen instances from 0 in the order
// listed.
INSTANTIATE_TEST_SUITE_P(Demo, ShippedReportRuns,
    ::testing::Values(
        // Molid logs: none in stock before November, 12.5 sent, 20 sorted and 15 sawn.
        ReportRun{"RII_A2.RPT", {{"anul", 2026}, {"luna", 11}, {"gestiune", 0}, {"necorelari", 1}},
            {"Necorelări intrări - ieșiri", "Busteni gros pentru cherestea", "-47,500"}, {"Cherestea tivita"}},
        ReportRun{"RII_A2.RPT", {{"anul", 2026}, {"luna", 11}, {"gestiune", 0}, {"necorelari", 0}},
            {"Cherestea tivita", "8,000"}, {}},
        // The declared 45.5 against the computed -47.5.
        ReportRun{"RII_A3.RPT", {{"anul", 2026}, {"luna", 11}, {"gestiune", 0}, {"necorelari", 1}},
            {"Necorelări stocuri", "45,500", "93,000"}, {}},
        ReportRun{"RII_A3.RPT", {{"anul", 2025}, {"luna", 1}, {"gestiune", 0}, {"necorelari", 1}},
            {"Nu există necorelări în luna aleasă"}, {}},
        // SVAA 1, 2-4 and 5 are used; SVAB has none yet.
        ReportRun{"RII_5.RPT", {{"sarite", 1}}, {"Avize sărite", "Nu există avize sărite"}, {"SVAB"}},
        ReportRun{"RII_5.RPT", {{"sarite", 0}}, {"SVAA", "SVAB", "500"}, {}},
        ReportRun{"REGISTRU_AVIZE.RPT",
            {{"data_inceput", DateTime(2026, 11, 1)}, {"data_sfarsit", DateTime(2026, 11, 30)}},
            {"Registrul avizelor de însoțire", "SVAA", "03.11.2026", "20.11.2026", "53,500"}, {}},
        ReportRun{"REGISTRU_AVIZE.RPT",
            {{"data_inceput", DateTime(2026, 11, 4)}, {"data_sfarsit", DateTime(2026, 11, 10)}},
            {"10.11.2026", "30,000"}, {"03.11.2026", "20.11.2026"}},
        ReportRun{"STOCURI.RPT", {{"anul", 2026}, {"luna", 11}, {"gestiune", 0}, {"detaliat", 1}},
            {"Busteni gros pentru cherestea", "45,500", "55,500"}, {}},
        // Molid logs: 47.5 left the log depot in November, 45.5 are declared.
        ReportRun{"ZB_U_ID.RPT", {{"anul", 2026}, {"luna", 11}, {"gestiune", 0}},
            {"Situația depozitului de bușteni", "Busteni gros pentru cherestea", "47,500", "45,500"},
            {"Cherestea tivita"}},
        ReportRun{"ZC_U_ID.RPT", {{"anul", 2026}, {"luna", 11}, {"gestiune", 0}},
            {"Cherestea tivita", "8,000", "13,000"}, {"Busteni gros pentru cherestea"}},
        ReportRun{"BORDEROU_AVIZE.RPT",
            {{"serie", std::string("svaa")}, {"data_inceput", DateTime(2026, 11, 1)},
                {"data_sfarsit", DateTime(2026, 11, 30)}},
            {"Avizul SVAA 2 - 4 din 10.11.2026", "Busteni mijlociu pentru cherestea", "30,000", "53,500"}, {}},
        ReportRun{"BORDEROU_AVIZE.RPT", {{"serie", std::string("XX")}}, {"Nu există avize în perioada aleasă"}, {}},
        ReportRun{"PERSOANE_LOCALITATI.RPT", {{"judet", 0}, {"localitate", 0}}, {"SC DEMO LEMN SRL"}, {}}));

}  // namespace

namespace {

using prinvex::test::Collapsed;
using prinvex::test::PdfPages;

constexpr const char* kLargeDb = "prinvex_agent_mare";
// This kLongDepot belongs to the anonymous namespace and is separate from
// prinvex::test::kLongDepot. It is the longer depot name that must appear whole in the enlarged
// reports once wrapped lines are joined.
const char* const kLongDepot
    = "Depozit busteni Gura Humorului, platforma de sortare și fasonare de lângă calea ferată Suceava - Vatra Dornei";
const char* const kLongReceiver = "SC Pădurea Ștefănești și Țiganești Exploatări Forestiere Împreună SRL nr 2";

struct LargeRun {
    const char* file;
    std::vector<std::pair<std::string, RaportValue>> parameters;
    std::string header;                  // a column caption: the table header on every page
    std::vector<std::string> expected;   // somewhere in the report, read with wrapped lines joined
    std::string total;                   // the last page holds the grand total's caption and value ...
    std::string totalSql;                // ... which this query on the database gives
    // The number of decimals GroupedNumber writes for the total. Rows that total a count set it to
    // 0.
    int decimals = 3;
};

class ShippedReportsOverSeveralPages : public ::testing::TestWithParam<LargeRun> {
protected:
    static void SetUpTestSuite()
    {
        // The agent database is created before the enlarging SQL file is applied to it.
        tarvo::test::CreateAgentDatabase(kLargeDb);
        PgCluster::Get().PsqlFile(kLargeDb, PRINVEX_FIXTURES "/demo-enlarged.sql");
    }
};

// The demo agent's data enlarged until every shipped report takes several pages, with names
// longer than their columns: each page repeats the table header, no name is cut, and the grand
// total on the last page is the database's own sum. PRINVEX_SNAPSHOT_DIR keeps the files.
TEST_P(ShippedReportsOverSeveralPages, WrapRepeatAndTotal)
{
    const LargeRun& run = GetParam();
    RecordedMessages messages;
    CCrystallReport report;
    ASSERT_EQ(report.SetRaport(std::string(PRINVEX_REPORTS "/") + run.file), 1);
    for (const auto& [name, value] : run.parameters)
        EXPECT_EQ(report.AddParameter(name, value), 1) << name;
    ASSERT_EQ(report.SetConexiune(PgCluster::Get().SocketDir(), kLargeDb, "postgres", "", 0, 0), 1);
    QTemporaryDir dir;
    const std::string pdf = dir.filePath(QStringLiteral("r.pdf")).toStdString();
    ASSERT_EQ(report.SaveRaport("", pdf, 0), 1) << (messages.texts.empty() ? "" : messages.texts[0]);
    if (const QByteArray keep = qgetenv("PRINVEX_SNAPSHOT_DIR"); !keep.isEmpty())
        QFile::copy(QString::fromStdString(pdf), QString::fromUtf8(keep) + "/mare-" + QString::fromLatin1(run.file) + ".pdf");

    const int pages = PdfPages(pdf);
    // PdfPages returns -1 when pdfinfo prints no "Pages:" line, so a broken file also fails here.
    ASSERT_GE(pages, 2) << run.file;
    // Each page is read separately, so a header missing from a single page is caught and named by
    // its page number.
    for (int page = 1; page <= pages; ++page) {
        const std::string text = Collapsed(PdfText(pdf, page));
        EXPECT_NE(text.find(run.header), std::string::npos) << run.file << " page " << page << "\n" << text;
        EXPECT_NE(text.find("Pagina " + std::to_string(page) + " din " + std::to_string(pages)), std::string::npos);
    }
    const std::string all = Collapsed(PdfText(pdf));
    // A cut name would show the single ellipsis character, so the whole text must not contain it.
    EXPECT_EQ(all.find("…"), std::string::npos) << run.file;
    for (const std::string& expected : run.expected)
        EXPECT_NE(all.find(expected), std::string::npos) << run.file << ": " << expected << "\n" << all;
    // An empty totalSql, as for RII_A3, skips the total check.
    if (!run.totalSql.empty()) {
        // The sum comes from the database itself, through LeadingDecimal applied to psql's output.
        // GroupedNumber with run.decimals then writes it as the report should.
        const double sum = LeadingDecimal(PgCluster::Get().Psql(kLargeDb, run.totalSql));
        const std::string last = Collapsed(PdfText(pdf, pages));
        const std::string total = prinvex::GroupedNumber(sum, run.decimals);
        // The trailing space keeps a caption from matching only as the start of a longer word.
        EXPECT_NE(last.find(run.total + " "), std::string::npos) << run.file << "\n" << last;
        // The spaces on both sides stop a partial match, so " 45,500 " does not match inside
        // "145,500 ".
        EXPECT_NE(last.find(" " + total + " "), std::string::npos) << run.file << ": " << total << "\n" << last;
    }
}

// The leading space lets this be appended straight after a table name. The half-open range covers
// every timestamp in November 2026.
const std::string kNovember = " where data >= '2026-11-01' and data < '2026-12-01'";

// The ZC_U_ID total negates the outgoing quantities, and the RII_5 and PERSOANE_LOCALITATI totals
// are counts written with 0 decimals.
INSTANTIATE_TEST_SUITE_P(Enlarged, ShippedReportsOverSeveralPages,
    ::testing::Values(
        LargeRun{"REGISTRU_AVIZE.RPT",
            {{"data_inceput", DateTime(2026, 11, 1)}, {"data_sfarsit", DateTime(2026, 11, 30)}}, "Destinatar",
            {kLongReceiver, kLongDepot, "De la data: 01.11.2026"}, "Total",
            "select sum(cantitate) from w_rap_avize_linii" + kNovember},
        LargeRun{"BORDEROU_AVIZE.RPT",
            {{"serie", std::string("SVAB")}, {"data_inceput", DateTime(2026, 11, 1)},
                {"data_sfarsit", DateTime(2026, 11, 30)}},
            "Sortimentul", {"Avizul SVAB 110 din 11.11.2026", "Seria: SVAB"}, "Total",
            "select sum(cantitate) from w_rap_avize_linii" + kNovember + " and serie = 'SVAB'"},
        LargeRun{"STOCURI.RPT", {{"anul", 2026}, {"luna", 11}, {"gestiune", 0}, {"detaliat", 1}}, "Sortimentul",
            {std::string("Gestiunea: ") + kLongDepot, "Gestiune: toate"}, "Total",
            "select sum(cantitate) from w_rap_stocuri_linii where anul = 2026 and luna = 11"},
        LargeRun{"ZB_U_ID.RPT", {{"anul", 2026}, {"luna", 11}, {"gestiune", 0}}, "Stoc final (mc)",
            {std::string("Gestiunea: ") + kLongDepot, std::string("Total ") + kLongDepot}, "Total",
            "select sum(cantitate) from w_rap_stocuri_linii where anul = 2026 and luna = 11 and id_grupa = 2"},
        LargeRun{"ZC_U_ID.RPT", {{"anul", 2026}, {"luna", 11}, {"gestiune", 0}}, "Stoc final (mc)",
            {"Gestiunea: Depozit cherestea Gura Humorului"}, "Total",
            "select -sum(cantitate) from w_rap_miscari m join w_tip_sortiment s on s.id3 = m.id_tip_sortiment"
            " where s.id1 = 3 and cantitate < 0 and data >= '2026-11-01' and data < '2026-12-01'"},
        LargeRun{"RII_A2.RPT", {{"anul", 2026}, {"luna", 11}, {"gestiune", 0}, {"necorelari", 0}}, "Sold (mc)",
            {std::string("Gestiunea: ") + kLongDepot}, "Total",
            "select sum(cantitate) from w_rap_miscari where cantitate > 0"
            " and data >= '2026-11-01' and data < '2026-12-01'"},
        LargeRun{"RII_A3.RPT", {{"anul", 2026}, {"luna", 11}, {"gestiune", 0}, {"necorelari", 0}}, "Diferența (mc)",
            {std::string("Gestiunea: ") + kLongDepot}, "", ""},
        LargeRun{"RII_5.RPT", {{"sarite", 1}}, "Numărul avizului", {"Seria SVAB"}, "Total",
            "select count(*) from generate_series(1, 100)", 0},
        LargeRun{"PERSOANE_LOCALITATI.RPT", {{"judet", 0}, {"localitate", 0}}, "CUI / CNP",
            {"SC Exploatare Forestieră și Transport Lemn Bucovina Nr. 70 SRL", "Județ: toate"}, "Persoane",
            "select count(*) from w_tip_persoana_fj", 0}),
    [](const ::testing::TestParamInfo<LargeRun>& p) {
        // The test name is the file name up to its first dot, so "REGISTRU_AVIZE.RPT" gives
        // "REGISTRU_AVIZE". Each file may therefore appear only once in this list, because gtest
        // rejects duplicate names.
        std::string name = p.param.file;
        return name.substr(0, name.find('.'));
    });

}  // namespace
