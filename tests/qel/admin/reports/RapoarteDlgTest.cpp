#include "KeyboardDriver.h"
#include "ReportsTestSupport.h"

#include "qel/admin/reports/ParametriiRaportDlg.h"
#include "qel/admin/reports/RapoarteDlg.h"
#include "qel/shell/controls/MultiColumnCombo.h"
#include "qel/shell/controls/ReportListCtrl.h"

#include <QPushButton>

namespace tarvo::test {
namespace {

class RapoarteDlgTest : public ReportsDbTest {};

std::vector<std::pair<int, std::string>> Rows(const CReportListCtrl& list)
{
    std::vector<std::pair<int, std::string>> rows;
    for (int row = 0; row < list.GetRowCount(); ++row)
        rows.emplace_back(list.GetRowData(row), list.GetCellText(row, 0));
    return rows;
}

TEST_F(RapoarteDlgTest, ListsTheReportsOfItsTypeThatHaveAFile)
{
    const struct {
        int type;
        std::vector<std::pair<int, std::string>> rows;
    } cases[] = {
        // Report 10 of type 1 has no file and is left out.
        {1,
         {{1, "Registrul avizelor de insotire"}, {2, "Situatia depozitului de busteni"},
          {3, "Situatia depozitului de cherestea"}, {4, "Borderou avize"},
          {5, "Stocuri pe specii si sortimente"}, {6, "Persoane pe localitati"},
          {7, "Necorelari intrari - iesiri"}, {8, "Necorelari stocuri"}, {9, "Avize sarite"},
          {50, "Raport de proba"}}},
        {2, {{51, "Raport de alt tip"}}},
        {3, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        CRapoarteDlg dialog;
        dialog.SetReportType(c.type);
        dialog.show();
        auto* list = Item<CReportListCtrl>(&dialog, CRapoarteDlg::IdList);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetColumnCount(), 1);
        EXPECT_EQ(list->GetColumnTitle(0), "Nume Raport");
        EXPECT_EQ(Rows(*list), c.rows);
        if (c.type == 1)
            GrabWhenAsked(dialog, "rapoarte.png");
    }
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(RapoarteDlgTest, AnUnreadableCatalogueLeavesTheListEmpty)
{
    theDb.Disconnect();
    CRapoarteDlg dialog;
    dialog.show();
    EXPECT_EQ(Item<CReportListCtrl>(&dialog, CRapoarteDlg::IdList)->GetRowCount(), 0);
    EXPECT_EQ(boxes_, (std::vector<std::string>{"Nu am putut prelua lista de rapoarte !"}));
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(theDb.Connect(PgCluster::Get().SocketDir(), kReportsDb, "postgres", ""), 1);
}

TEST_F(RapoarteDlgTest, RunningTheSelectedRowOpensItsParameterDialog)
{
    CRapoarteDlg dialog;
    dialog.show();
    auto* list = Item<CReportListCtrl>(&dialog, CRapoarteDlg::IdList);
    auto* run = Item<QPushButton>(&dialog, CRapoarteDlg::IdRun);

    // Nothing selected: nothing opens. The watcher lives on its own context, destroyed before the
    // next step, so that a late try of it cannot catch the next step's dialog.
    list->clearSelection();
    bool opened = false;
    {
        QObject watch;
        WhenOpen<CParametriiRaportDlg>(&watch, [&](CParametriiRaportDlg* p) {
            opened = true;
            p->reject();
        }, 5);
        QTest::mouseClick(run, Qt::LeftButton);
        QTest::qWait(200);
    }
    EXPECT_FALSE(opened);

    ASSERT_TRUE(list->SelectRowByData(5));
    int reportId = 0;
    WhenOpen<CParametriiRaportDlg>(&dialog, [&](CParametriiRaportDlg* p) {
        reportId = p->ReportId();
        p->reject();
    });
    QTest::mouseClick(run, Qt::LeftButton);
    EXPECT_EQ(reportId, 5);

    // A report with nothing to ask runs straight from the list.
    list->clearSelection();
    ASSERT_TRUE(list->SelectRowByData(9));
    QTest::mouseClick(run, Qt::LeftButton);
    ASSERT_EQ(runs_.size(), 1U);
    EXPECT_EQ(runs_[0].reportFile, (appFolder_ / "Rapoarte" / "RII_5.RPT").string());
}

// From the keyboard alone: the list reached with Tab has its first report selected, Enter runs
// it; the arrows choose another and Enter runs that one.
TEST_F(RapoarteDlgTest, TabIntoTheListAndEnterRunTheHighlightedReport)
{
    CRapoarteDlg dialog;
    dialog.SetAnimation(false);
    dialog.show();
    auto* list = Item<CReportListCtrl>(&dialog, CRapoarteDlg::IdList);
    ASSERT_NE(list, nullptr);
    const auto runWithEnter = [&] {
        int reportId = 0;
        WhenOpen<CParametriiRaportDlg>(&dialog, [&](CParametriiRaportDlg* p) {
            reportId = p->ReportId();
            p->reject();
        });
        QTest::keyClick(list, Qt::Key_Return);
        return reportId;
    };

    TabInto(list);
    EXPECT_EQ(list->GetSelectedRows(), std::vector<int>{0});
    EXPECT_EQ(runWithEnter(), 1);
    EXPECT_TRUE(dialog.isVisible());

    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(runWithEnter(), 3);
    EXPECT_TRUE(boxes_.empty());
}

// Run from the active list, the parameter dialog opens modally on its first parameter: the
// county, filled, where the clerk types at once.
TEST_F(RapoarteDlgTest, TheParameterDialogOpensOnItsFirstParameter)
{
    CRapoarteDlg dialog;
    dialog.SetAnimation(false);
    ShowActive(dialog);
    auto* list = Item<CReportListCtrl>(&dialog, CRapoarteDlg::IdList);
    list->clearSelection();
    ASSERT_TRUE(list->SelectRowByData(6));
    int focused = 0;
    int counties = 0;
    std::string county;
    WhenOpen<CParametriiRaportDlg>(&dialog, [&](CParametriiRaportDlg* p) {
        p->SetAnimation(false);
        EXPECT_TRUE(QTest::qWaitForWindowActive(p));
        // Under load the focus can follow the activation by a few events.
        EXPECT_TRUE(QTest::qWaitFor([p] { return p->isAncestorOf(QApplication::focusWidget()); }));
        focused = FocusedId(*p);
        if (auto* combo = qobject_cast<CMultiColumnCombo*>(QApplication::focusWidget()))
            counties = combo->GetCount();
        TypeKeys(*p, "Suc");
        Press(*p, Qt::Key_Return);
        county = ControlText(FindDlgItem(p, CParametriiRaportDlg::kFirstControlId + 20));
        p->reject();
    });
    QTest::mouseClick(Item<QPushButton>(&dialog, CRapoarteDlg::IdRun), Qt::LeftButton);
    EXPECT_EQ(focused, CParametriiRaportDlg::kFirstControlId + 20);
    EXPECT_EQ(counties, SqlInt("select count(*) from tip_judet") + 1);
    EXPECT_EQ(county, "Suceava");
    EXPECT_TRUE(runs_.empty());
}

}  // namespace
}  // namespace tarvo::test
