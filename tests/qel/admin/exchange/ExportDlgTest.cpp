/*
 * Drives CExportDlg through its controls by numeric id, against the demo agent database. The
 * check-report viewer is replaced by a recorder, and message boxes are answered by
 * ScriptedMessages. The radio buttons 1012/1013 choose the support, and 1014/1015/1017 choose the
 * mode (existing export, new export, another application's file). 1028 is the path, 1026 opens the
 * chooser, 1001 is the history list, 1003 confirms and 1000 shows the status. Each test seeds
 * export_history, clicks, then checks the messages, the recorded reports, the history rows and the
 * files written. Tests that need the exchange library link it into the application folder first.
 */
#include "ExchangeTestSupport.h"
#include "KeyboardDriver.h"

#include "qel/admin/exchange/CheckReport.h"
#include "qel/admin/exchange/ExportDlg.h"
#include "qel/shell/controls/ReportListCtrl.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest/QTest>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tarvo::test {
namespace {

// Compared as a whole string, trailing space included.
constexpr char kConfirmExport[] = "Sigur doriti sa realizati exportul ? ";

// Records the check reports instead of opening the modal viewer.
class ExportDlgTest : public ExchangeDbTest {
protected:
    // The history is emptied so that each test counts rows from zero, and the dialog's check dates
    // start from "nothing exported".
    void SetUp() override
    {
        ExchangeDbTest::SetUp();
        Sql("delete from export_history");
        SetCheckReportViewer([this](const CheckReport& r) { reports_.push_back(r); });
    }
    void TearDown() override
    {
        // The empty viewer restores the modal report viewer for the tests that follow in the
        // binary.
        SetCheckReportViewer({});
        ExchangeDbTest::TearDown();
    }

    static void Click(const QWidget* dialog, int id)
    {
        auto* button = Item<QAbstractButton>(dialog, id);
        // Item already records a failure for a missing control; the ASSERT also stops the helper
        // before the null is dereferenced.
        ASSERT_NE(button, nullptr);
        button->click();
    }

    // The report files shown, without their folder.
    std::vector<std::string> ReportNames() const
    {
        std::vector<std::string> names;
        // When a path has no '/', rfind gives npos and npos + 1 wraps to 0, so the whole name is
        // kept.
        for (const CheckReport& r : reports_)
            names.push_back(r.file.substr(r.file.rfind('/') + 1));
        return names;
    }

    // The blob is given as a bytea hex literal: "504b0304ff0001" stores 7 bytes. The new row's id
    // is returned for selecting it in the list.
    static int InsertExport(const std::string& when, const std::string& blobHex)
    {
        return SqlInt("insert into export_history (data, blob) values ('" + when + "', '\\x" + blobHex
                      + "') returning id");
    }

    std::vector<CheckReport> reports_;
};

TEST_F(ExportDlgTest, HistoryListsEveryStoredExportWithItsId)
{
    const int first = InsertExport("2026-05-04 10:11:12", "00");
    const int second = InsertExport("2026-06-01 08:00:00", "01");
    CExportDlg dialog;
    auto* list = Item<CReportListCtrl>(&dialog, 1001);
    ASSERT_EQ(list->GetRowCount(), 2);
    EXPECT_EQ(list->GetColumnTitle(0), "Export efectuat");
    // Rows are located by the id kept as row data, so the test does not depend on the list's
    // order; the cell text uses dots between every part of the date.
    const int a = list->FindRowByData(first);
    const int b = list->FindRowByData(second);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_EQ(list->GetCellText(a, 0), "04.05.2026.10.11.12");
    EXPECT_EQ(list->GetCellText(b, 0), "01.06.2026.08.00.00");
}

TEST_F(ExportDlgTest, ControlsFollowSupportAndMode)
{
    struct Case {
        int support;  // radio id
        int mode;     // radio id
        bool pathEnabled;
        bool listEnabled;
    };
    // The path and its chooser follow the support and are enabled only for 1012. The list follows
    // the mode and is enabled only for 1014.
    const Case cases[] = {
        {1012, 1015, true, false},
        {1012, 1014, true, true},
        {1013, 1014, false, true},
        {1013, 1015, false, false},
        {1012, 1017, true, false},
    };
    CExportDlg dialog;
    // Opens on a medium, new export.
    EXPECT_TRUE(Item<QRadioButton>(&dialog, 1012)->isChecked());
    EXPECT_TRUE(Item<QRadioButton>(&dialog, 1015)->isChecked());
    // All the cases run on one dialog, so each state is reached from the one before; support is
    // clicked before mode each time.
    for (const Case& c : cases) {
        Click(&dialog, c.support);
        Click(&dialog, c.mode);
        SCOPED_TRACE(std::to_string(c.support) + "/" + std::to_string(c.mode));
        EXPECT_EQ(Item<QWidget>(&dialog, 1028)->isEnabled(), c.pathEnabled);
        EXPECT_EQ(Item<QWidget>(&dialog, 1026)->isEnabled(), c.pathEnabled);
        EXPECT_EQ(Item<QWidget>(&dialog, 1001)->isEnabled(), c.listEnabled);
    }
}

// The radio buttons come first in the tab order; the dialog opens on the file path, where typing
// goes at once.
TEST_F(ExportDlgTest, OpensOnTheFilePath)
{
    CExportDlg dialog;
    dialog.SetAnimation(false);
    ShowActive(dialog);
    EXPECT_EQ(FocusedId(dialog), 1028);
}

TEST_F(ExportDlgTest, AlegeOpensForAnotherApplicationsFileAndSavesOtherwise)
{
    CExportDlg dialog;
    const std::string target = FilePath("ales.trvp");
    QFileDialog::AcceptMode seen = QFileDialog::AcceptOpen;
    // Clicking 1026 blocks in the chooser's modal loop; the zero timer fires inside that loop to
    // inspect the chooser and close it.
    QTimer::singleShot(0, [&] {
        auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(chooser, nullptr);
        seen = chooser->acceptMode();
        chooser->selectFile(QString::fromStdString(target));
        QMetaObject::invokeMethod(chooser, "accept");
    });
    Click(&dialog, 1026);
    // In a new export the chooser saves a package; after 1017 it opens an existing file instead.
    EXPECT_EQ(seen, QFileDialog::AcceptSave);
    EXPECT_EQ(Item<QLineEdit>(&dialog, 1028)->text().toStdString(), target);

    Click(&dialog, 1017);
    QTimer::singleShot(0, [&] {
        auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(chooser, nullptr);
        seen = chooser->acceptMode();
        chooser->reject();
    });
    Click(&dialog, 1026);
    EXPECT_EQ(seen, QFileDialog::AcceptOpen);
    // A cancelled chooser keeps the path.
    EXPECT_EQ(Item<QLineEdit>(&dialog, 1028)->text().toStdString(), target);
}

TEST_F(ExportDlgTest, ExistingExportNeedsASelectedRow)
{
    InsertExport("2026-05-04 10:11:12", "00");
    CExportDlg dialog;
    Click(&dialog, 1014);
    Item<QLineEdit>(&dialog, 1028)->setText(QString::fromStdString(FilePath("x.trvp")));
    // With no row selected, confirming only shows the message, and nothing is written to the path.
    Click(&dialog, 1003);
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Selectati mai intai un element din lista !"});
    EXPECT_FALSE(std::filesystem::exists(FilePath("x.trvp")));
}

TEST_F(ExportDlgTest, ExistingExportWritesTheStoredPackage)
{
    InsertExport("2026-05-04 10:11:12", "00");
    // The second of two exports is selected, so the test proves the selected row is written and
    // not simply the first.
    const int id = InsertExport("2026-06-01 08:00:00", "504b0304ff0001");
    CExportDlg dialog;
    Click(&dialog, 1014);
    auto* list = Item<CReportListCtrl>(&dialog, 1001);
    ASSERT_TRUE(list->SelectRowByData(id));
    const std::string path = FilePath("vechi.trvp");
    Item<QLineEdit>(&dialog, 1028)->setText(QString::fromStdString(path));
    Click(&dialog, 1003);
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Documentul a fost salvat"});
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The length 7 is given explicitly because the bytes contain a NUL.
    EXPECT_EQ(bytes, std::string("\x50\x4b\x03\x04\xff\x00\x01", 7));
    // Writing a stored package shows no check reports.
    EXPECT_TRUE(reports_.empty());
}

// A stored package that cannot be written, and an existing export over the internet, go on as
// a new export of mode 0 without check reports; the question comes first.
TEST_F(ExportDlgTest, ExistingExportNotWrittenGoesOnAsANewExportWithoutReports)
{
    WithPachetor();
    const int id = InsertExport("2026-06-01 08:00:00", "00");
    for (const int support : {1012, 1013}) {
        SCOPED_TRACE(support);
        messages_.Forget();
        CExportDlg dialog;
        Click(&dialog, support);
        Click(&dialog, 1014);
        ASSERT_TRUE(Item<CReportListCtrl>(&dialog, 1001)->SelectRowByData(id));
        // The "lipsa" folder does not exist, so writing the stored package fails.
        Item<QLineEdit>(&dialog, 1028)->setText(QString::fromStdString(FilePath("lipsa/x.trvp")));
        Click(&dialog, 1003);  // the question is answered "&Renunta"
        EXPECT_EQ(messages_.Texts(), std::vector<std::string>{kConfirmExport});
        EXPECT_TRUE(reports_.empty());
        // The question was refused, so no new package row was added to the one seeded.
        EXPECT_EQ(SqlInt("select count(*) from export_history"), 1);
    }
}

TEST_F(ExportDlgTest, NewExportShowsTheCheckReportsThenStoresThePackage)
{
    WithPachetor();
    CExportDlg dialog;
    const std::string path = FilePath("nou.trvp");
    Item<QLineEdit>(&dialog, 1028)->setText(QString::fromStdString(path));
    // Answer 1 confirms the export question.
    messages_.QueueAnswer(1);
    const DateTime before = DateTime::Now();
    Click(&dialog, 1003);

    // Nothing exported yet: the day 28 days back and now, RII_A2 for both, RII_A3 for both, RII_5.
    const std::vector<std::string> expected = {"RII_A2.RPT", "RII_A2.RPT", "RII_A3.RPT", "RII_A3.RPT", "RII_5.RPT"};
    EXPECT_EQ(ReportNames(), expected);
    ASSERT_EQ(dialog.CheckDates().size(), 2u);
    const DateTime back = before.AddDays(-28);
    // The first check date is midnight of the day 28 days back; the reports go RII_A2 for each
    // date, then RII_A3 for each, then RII_5 once.
    EXPECT_EQ(dialog.CheckDates()[0].Format("%d.%m.%Y %H:%M:%S"), DateTime(back.year(), back.month(), back.day()).Format("%d.%m.%Y %H:%M:%S"));
    EXPECT_EQ(reports_.front().file, (folder_ / "app" / "Rapoarte" / "RII_A2.RPT").string());

    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{kConfirmExport});
    EXPECT_EQ(SqlInt("select count(*) from export_history"), 1);
    EXPECT_EQ(SqlInt("select count(*) from export_history where length(blob) > 0"), 1);
    EXPECT_EQ(Item<QLabel>(&dialog, 1000)->text().toStdString(), "Export finalizat...");
    // The list was read again after the export.
    EXPECT_EQ(Item<CReportListCtrl>(&dialog, 1001)->GetRowCount(), 1);
}

TEST_F(ExportDlgTest, NewExportAfterAnEarlierOneReportsEvery28DaysAndCanBeCancelled)
{
    WithPachetor();
    // Sixty days back gives three dates, 60, 32 and 4 days ago, as in the SixtyDaysAgo case of
    // CheckDatesTest.
    const DateTime last = DateTime::Now().AddDays(-60);
    InsertExport(last.Format("%Y-%m-%d %H:%M:%S"), "00");
    CExportDlg dialog;
    Click(&dialog, 1003);  // "&Renunta" to the question
    ASSERT_EQ(dialog.CheckDates().size(), 3u);
    const std::vector<std::string> expected = {"RII_A2.RPT", "RII_A2.RPT", "RII_A2.RPT", "RII_A3.RPT",
                                               "RII_A3.RPT", "RII_A3.RPT", "RII_5.RPT"};
    EXPECT_EQ(ReportNames(), expected);
    // The first three reports are the RII_A2 ones, one per date in order, each with that date's
    // year and month.
    for (int i = 0; i < 3; ++i) {
        const DateTime d = last.AddDays(28 * i);
        const std::vector<std::pair<std::string, RaportValue>> params = {
            {"anul", d.year()}, {"luna", d.month()}, {"gestiune", 0}, {"necorelari", 1}};
        EXPECT_EQ(reports_[static_cast<size_t>(i)].parameters, params) << i;
    }
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{kConfirmExport});
    EXPECT_EQ(SqlInt("select count(*) from export_history"), 1);
    // After the refusal, the status label stays empty and the history keeps only the seeded row.
    EXPECT_TRUE(Item<QLabel>(&dialog, 1000)->text().isEmpty());
}

TEST_F(ExportDlgTest, AnotherApplicationsFileIsStoredAsAPackageWithoutCheckReports)
{
    WithPachetor();
    const std::string path = FilePath("alta.xml");
    std::ofstream(path) << "<AVIZE><AVIZ><ID>1</ID></AVIZ></AVIZE>";
    CExportDlg dialog;
    Click(&dialog, 1017);
    Item<QLineEdit>(&dialog, 1028)->setText(QString::fromStdString(path));
    messages_.QueueAnswer(1);
    Click(&dialog, 1003);
    // A file of another application is stored as a package, but no check reports are shown for it.
    EXPECT_TRUE(reports_.empty());
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{kConfirmExport});
    EXPECT_EQ(SqlInt("select count(*) from export_history where length(blob) > 0"), 1);
    EXPECT_EQ(Item<CReportListCtrl>(&dialog, 1001)->GetRowCount(), 1);
}

// A second "&Confirma" (click or Enter) and Escape while the export runs: the library's progress
// lets them through, yet no second run starts, the one package is stored whole and the dialog
// stays open.
TEST_F(ExportDlgTest, SecondConfirmaWhileTheExportRunsStartsNothing)
{
    WithPachetor();
    CExportDlg dialog;
    dialog.show();
    const std::string path = FilePath("nou.trvp");
    Item<QLineEdit>(&dialog, 1028)->setText(QString::fromStdString(path));
    auto* confirma = Item<QPushButton>(&dialog, 1003);
    messages_.QueueAnswer(1);
    // If a second run began, this answer would let it through its question, and it would show up
    // as an extra message and an extra history row.
    messages_.QueueAnswer(1);  // for a question a second run would ask
    bool duringRun = false;
    bool commandsDisabled = false;
    // The timer, tied to the dialog, fires while the first run lets window events through via the
    // library's progress. There it tries every way to start again, including a direct OnConfirma
    // call that bypasses the disabled button.
    QTimer::singleShot(0, &dialog, [&] {
        duringRun = dialog.IsRunning();
        commandsDisabled = !confirma->isEnabled() && !Item<QPushButton>(&dialog, 2)->isEnabled()
            && !Item<QRadioButton>(&dialog, 1014)->isEnabled() && !Item<QLineEdit>(&dialog, 1028)->isEnabled();
        confirma->click();
        QTest::keyClick(&dialog, Qt::Key_Return);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        dialog.OnConfirma();
    });
    confirma->click();

    EXPECT_TRUE(duringRun);
    EXPECT_TRUE(commandsDisabled);
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{kConfirmExport});
    EXPECT_EQ(reports_.size(), 5u);
    EXPECT_EQ(SqlInt("select count(*) from export_history"), 1);
    EXPECT_EQ(Item<QLabel>(&dialog, 1000)->text().toStdString(), "Export finalizat...");
    EXPECT_TRUE(dialog.isVisible());
    // When the run ends, the commands are enabled again.
    EXPECT_TRUE(confirma->isEnabled());
    EXPECT_TRUE(Item<QLineEdit>(&dialog, 1028)->isEnabled());
    // The package on disk is the one stored in the history.
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    // The hex of the bytes on disk must equal the stored blob, so the single row holds the whole
    // package.
    EXPECT_EQ(Sql("select encode(blob, 'hex') from export_history"),
              QByteArray::fromStdString(bytes).toHex().toStdString());
}

// The stored package chosen for "Export existent" left the history after the list was read:
// the agent is told and asked; only a "&Confirma" makes a new package, without asking again.
TEST_F(ExportDlgTest, ExistingExportWhosePackageIsGoneAsksBeforeANewExport)
{
    WithPachetor();
    // Answer 2 declines the new export and answer 1 accepts it; each pass seeds its own row.
    for (const int answer : {2, 1}) {
        SCOPED_TRACE(answer);
        messages_.Forget();
        const int id = InsertExport("2026-06-01 08:00:00", "00");
        CExportDlg dialog;
        Click(&dialog, 1014);
        ASSERT_TRUE(Item<CReportListCtrl>(&dialog, 1001)->SelectRowByData(id));
        // The row is deleted after the list was read, so the dialog still holds its id when
        // confirming.
        Sql("delete from export_history where id = " + std::to_string(id));
        const std::string path = FilePath("vechi.trvp");
        Item<QLineEdit>(&dialog, 1028)->setText(QString::fromStdString(path));
        messages_.QueueAnswer(answer);
        Click(&dialog, 1003);
        EXPECT_EQ(messages_.Texts(), std::vector<std::string>{CExportDlg::kMissingPackageQuestion});
        EXPECT_TRUE(reports_.empty());
        // Declining leaves the history empty; accepting stores exactly one new package and writes
        // the file.
        EXPECT_EQ(SqlInt("select count(*) from export_history"), answer == 1 ? 1 : 0);
        EXPECT_EQ(std::filesystem::exists(path), answer == 1);
        if (answer == 1) {
            EXPECT_EQ(Item<QLabel>(&dialog, 1000)->text().toStdString(), "Export finalizat...");
        }
    }
}

// A missing library, or a file that is not the exchange library, ends the command silently.
TEST_F(ExportDlgTest, WithoutTheExchangeLibraryTheExportEndsSilently)
{
    // On the first pass nothing is linked in, so the remove finds no file; on the second pass a
    // different library stands in for pachetor.so.
    for (const bool wrongLibrary : {false, true}) {
        SCOPED_TRACE(wrongLibrary);
        messages_.Forget();
        std::filesystem::remove(folder_ / "app" / "pachetor.so");
        if (wrongLibrary)
            std::filesystem::create_symlink(TARVO_OTHER_LIBRARY_PATH, folder_ / "app" / "pachetor.so");
        CExportDlg dialog;
        Click(&dialog, 1017);
        Item<QLineEdit>(&dialog, 1028)->setText(QString::fromStdString(FilePath("alt.xml")));
        messages_.QueueAnswer(1);
        Click(&dialog, 1003);
        EXPECT_EQ(messages_.Texts(), std::vector<std::string>{kConfirmExport});
        // Only the question is shown; no package is stored and no status is set.
        EXPECT_EQ(SqlInt("select count(*) from export_history"), 0);
        EXPECT_TRUE(Item<QLabel>(&dialog, 1000)->text().isEmpty());
    }
}

}  // namespace
}  // namespace tarvo::test
