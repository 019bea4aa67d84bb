// The act editor and the calculation dialog, run without a database: every list and combo fill
// fails (and is answered), which is how this program's data access leaves the act family.
#include "common/records/AppSettings.h"
#include "qel/documents/acts/CalculGrid.h"
#include "qel/documents/acts/CalculQelDlg.h"
#include "qel/documents/acts/NrArboriPageDlg.h"
#include "qel/documents/acts/QelDlg.h"
#include "qel/documents/acts/SpeciiPageDlg.h"
#include "qel/documents/acts/TipCalculDlg.h"
#include "qel/documents/acts/UaPageDlg.h"
#include "qel/documents/acts/VolumePageDlg.h"
#include "qel/shell/controls/MultiColumnCombo.h"
#include "qel/shell/controls/PageTabCtrl.h"
#include "qel/shell/controls/ReportListCtrl.h"
#include "qel/shell/dialogs/DlgItem.h"

#include "KeyboardDriver.h"
#include "ListDriver.h"
#include "ScriptedMessages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QDate>
#include <QLineEdit>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

template <class W>
W* Item(const QWidget* dialog, int id)
{
    return qobject_cast<W*>(FindDlgItem(dialog, id));
}

// Makes the row the list's only selected row, as a click does.
void SelectOnly(CReportListCtrl* list, int row)
{
    list->clearSelection();
    list->selectRow(row);
}

bool Shown(const tarvo::test::ScriptedMessages& messages, const std::string& text)
{
    const auto texts = messages.Texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

class ActWidgets : public ::testing::Test {
protected:
    void SetUp() override
    {
        theSettings.agentPersonId = 3;
        theSettings.agentName = "Ocolul Silvic Demo";
    }
    tarvo::test::ScriptedMessages messages_;
};

TEST_F(ActWidgets, NewActShowsNextYearAndTheAgent)
{
    CQelDlg dlg;
    dlg.SetMode(2);
    dlg.SetAutomat(1);
    dlg.EnsureInitialized();

    EXPECT_EQ(dlg.windowTitle().toStdString(), "Act de qeluire - Adaugare");
    EXPECT_EQ(Item<QLineEdit>(&dlg, 1107)->text().toInt(), QDate::currentDate().year() + 1);
    EXPECT_EQ(Item<CMultiColumnCombo>(&dlg, 1011)->GetSelectedId(), 3);
    EXPECT_EQ(Item<CReportListCtrl>(&dlg, 1001)->GetRowCount(), 0);
    EXPECT_EQ(Item<CReportListCtrl>(&dlg, 1002)->GetRowCount(), 0);
    EXPECT_TRUE(Item<QWidget>(&dlg, 1028)->isVisibleTo(&dlg));
    EXPECT_TRUE(Item<QWidget>(&dlg, 1020)->isEnabled());
}

TEST_F(ActWidgets, NegativeDamageFigureIsRefusedBeforeAnySave)
{
    CQelDlg dlg;
    dlg.SetMode(2);
    dlg.EnsureInitialized();
    messages_.Forget();
    Item<QLineEdit>(&dlg, 1108)->setText("-1");

    dlg.OnSalveaza();
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Valoare invalida !"});
    EXPECT_NE(dlg.result(), QDialog::Accepted);
}

TEST_F(ActWidgets, StateLocks)
{
    struct Case {
        const char* stare;
        bool save;
        bool header;
    };
    for (const auto& c : std::vector<Case>{{"CASAT", false, true},
                                           {"APROBAT", true, false},
                                           {"VERIFICAT", true, true}}) {
        CQelDlg dlg;
        dlg.SetId(5);
        dlg.SetStare(c.stare);
        dlg.EnsureInitialized();
        EXPECT_EQ(Item<QWidget>(&dlg, 1003)->isEnabled(), c.save) << c.stare;
        EXPECT_EQ(Item<QWidget>(&dlg, 1012)->isEnabled(), c.header) << c.stare;
        EXPECT_EQ(Item<QWidget>(&dlg, 1108)->isEnabled(), c.header) << c.stare;
        EXPECT_TRUE(Item<QWidget>(&dlg, 1107)->isEnabled()) << c.stare;
        EXPECT_FALSE(Item<QWidget>(&dlg, 1020)->isEnabled()) << c.stare;  // a stored act
    }

    CQelDlg casat;
    casat.SetId(5);
    casat.SetStare("CASAT");
    casat.EnsureInitialized();
    messages_.Forget();
    EXPECT_EQ(casat.Save(1, 1), 1);  // read-only: nothing stored, nothing said
    EXPECT_TRUE(messages_.Texts().empty());
}

TEST_F(ActWidgets, SaveWithoutUpIsRefused)
{
    CQelDlg dlg;
    dlg.SetMode(2);
    dlg.EnsureInitialized();
    messages_.Forget();
    EXPECT_EQ(dlg.Save(1, 1), 0);
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Selectati mai intai UP-ul !"});
}

TEST_F(ActWidgets, TipCalculChoosesManual)
{
    CTipCalculDlg dlg;
    dlg.SetAnimation(false);
    dlg.show();
    Item<QAbstractButton>(&dlg, 1013)->click();
    Item<QAbstractButton>(&dlg, 1)->click();
    EXPECT_EQ(dlg.result(), CResizeDialogEx::IdOk);
    EXPECT_EQ(dlg.GetSelected(), 1);
}

DiametruRow Row(int d, int c1, int c2)
{
    DiametruRow row;
    row.diametru = d;
    row.clasa1 = c1;
    row.clasa2 = c2;
    row.pas = 4;
    return row;
}

// An act with one UA "12A" holding the species "Fag" (trees of 24 cm for an automatic act,
// assortments 17 and 8 for a manual one).
CQelRecord Act(bool automatic)
{
    CQelRecord record;
    record.id = 9;
    record.tip_calcul = automatic ? 1 : 0;
    QelUaRow ua;
    ua.id = 7;
    ua.cod = "12A";
    ua.text2 = "12A";
    QelSpecieRow specie;
    specie.id = 3;
    specie.name = "Fag";
    specie.diametruMediu = 24;
    specie.inaltimeMedie = 20;
    specie.nrArbori = 4;
    if (automatic) {
        specie.diametre.push_back(Row(24, 3, 1));
    } else {
        SortimentRow m3;
        m3.id = 17;
        m3.cantitate = 1.5;
        SortimentRow g1;
        g1.id = 8;
        g1.cantitate = 2.5;
        specie.sortimente = {m3, g1};
    }
    ua.specii.push_back(specie);
    record.uaRows.push_back(ua);
    return record;
}

struct OpenCalcul {
    explicit OpenCalcul(CQelRecord& record, int manual, const std::string& stare = "")
    {
        dlg.SetAnimation(false);
        dlg.SetUpId(4);
        dlg.SetManual(manual);
        dlg.SetStare(stare);
        dlg.SetRecord(&record);
        dlg.show();
    }
    // Selects the first UA, then the first species, then opens the grid tab.
    void ToGrid()
    {
        SelectOnly(Item<CReportListCtrl>(&dlg, 1001), 0);
        dlg.Tabs().SelectPage(1);
        SelectOnly(Item<CReportListCtrl>(&dlg, 1002), 0);
        dlg.Tabs().SelectPage(2);
    }
    CCalculQelDlg dlg;
};

TEST_F(ActWidgets, TreeCountGridFollowsTheSpeciesAndStoresOnLeaving)
{
    CQelRecord record = Act(true);
    OpenCalcul calcul(record, 0);
    EXPECT_EQ(calcul.dlg.windowTitle().toStdString(), "Calcul QEL (Automat)");
    calcul.ToGrid();
    EXPECT_EQ(calcul.dlg.windowTitle().toStdString(),
              "Calcul QEL (Automat) - [UA Selectat: 12A] - [Specie Selectata: Fag]");

    CCalculGrid& grid = calcul.dlg.NrArboriPage()->Grid();
    ASSERT_EQ(grid.rowCount(), 31);
    EXPECT_EQ(grid.GetCellText(0, 0), "4 in 4");
    EXPECT_EQ(grid.GetCellText(5, 0), "24");
    EXPECT_EQ(grid.GetCellText(5, 1), "3");
    EXPECT_EQ(grid.GetCellText(5, 5), "4");
    EXPECT_EQ(grid.GetCellText(30, 1), "3");

    grid.item(2, 1)->setText("5");  // 12 cm, class I
    EXPECT_EQ(grid.GetCellText(2, 5), "5");
    EXPECT_EQ(grid.GetCellText(30, 1), "8");
    grid.item(3, 2)->setText("0");  // a row whose total is 0 is not stored

    calcul.dlg.Tabs().SelectPage(1);
    calcul.dlg.OnRenunta();
    const QelSpecieRow& stored = record.uaRows.at(0).specii.at(0);
    ASSERT_EQ(stored.diametre.size(), 2u);
    EXPECT_EQ(stored.diametre[0].diametru, 12);
    EXPECT_EQ(stored.diametre[1].diametru, 24);
    EXPECT_EQ(stored.nrArbori, 9);
    EXPECT_DOUBLE_EQ(record.uas.at(0).specii.at(0).nrArbori, 9);
}

TEST_F(ActWidgets, GridCopyAndPasteKeepTheTotals)
{
    CQelRecord record = Act(true);
    OpenCalcul calcul(record, 0);
    calcul.ToGrid();
    CCalculGrid& grid = calcul.dlg.NrArboriPage()->Grid();
    grid.setRangeSelected(QTableWidgetSelectionRange(5, 1, 5, 2), true);
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "3\t1");

    grid.setCurrentCell(2, 1);
    QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid.GetCellText(2, 2), "1");
    EXPECT_EQ(grid.GetCellText(2, 5), "4");
    EXPECT_EQ(grid.GetCellText(30, 1), "6");

    // The totals column takes nothing.
    grid.setCurrentCell(3, 4);
    grid.Paste();
    EXPECT_EQ(grid.GetCellText(3, 4), "3");
    EXPECT_EQ(grid.GetCellText(3, 5), "3");

    // Without a species nothing may be edited, pasted or cut.
    calcul.dlg.Tabs().SelectPage(0);
    calcul.dlg.SpeciiPage().ClearSelection();
    calcul.dlg.Tabs().SelectPage(2);
    grid.setCurrentCell(4, 1);
    grid.Paste();
    EXPECT_EQ(grid.GetCellText(4, 1), "");
}

// Filled cells, whether loaded, typed or pasted, keep the light yellow of the normal cells; the
// header row and column do not take it. Every row is as high as the others, and a column is
// as wide as the widest number or title it holds.
TEST_F(ActWidgets, GridCellsKeepTheirColourAndSize)
{
    const QColor normal(255, 255, 224);  // 0xE0FFFF
    const auto background = [](const CCalculGrid& grid, int row, int column) {
        return grid.item(row, column)->background().color();
    };

    CQelRecord record = Act(true);
    OpenCalcul calcul(record, 0);
    calcul.ToGrid();
    CCalculGrid& grid = calcul.dlg.NrArboriPage()->Grid();
    // The first key opens the cell's editor, which takes the others; Enter commits the count.
    calcul.dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&calcul.dlg));
    grid.setFocus();
    grid.setCurrentCell(2, 1);
    QTest::keyClick(&grid, Qt::Key_1);
    auto* cellEditor = grid.findChild<QLineEdit*>();
    ASSERT_NE(cellEditor, nullptr);
    QTest::keyClicks(cellEditor, QStringLiteral("250"));
    QTest::keyClick(cellEditor, Qt::Key_Return);
    QApplication::processEvents();  // the editor commits from the event loop
    ASSERT_EQ(grid.GetCellText(2, 1), "1250");
    QApplication::clipboard()->setText(QStringLiteral("7\t3"));
    grid.setCurrentCell(4, 2);
    QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(grid.GetCellText(4, 5), "10");
    QApplication::processEvents();

    const int last = grid.rowCount() - 1;
    for (int r = 1; r <= last; ++r) {
        for (int c = 1; c <= 5; ++c)
            EXPECT_EQ(background(grid, r, c), normal) << r << "," << c;
        EXPECT_NE(background(grid, r, 0), normal) << r;
        EXPECT_EQ(grid.rowHeight(r), grid.rowHeight(1)) << r;
    }
    for (int c = 0; c <= 5; ++c)
        EXPECT_NE(background(grid, 0, c), normal) << c;
    EXPECT_GE(grid.columnWidth(1), grid.fontMetrics().horizontalAdvance(QStringLiteral("1250")));

    CQelRecord manual = Act(false);
    OpenCalcul volumes(manual, 1);
    volumes.ToGrid();
    CCalculGrid& volumeGrid = volumes.dlg.VolumePage()->Grid();
    volumeGrid.item(1, 9)->setText(QStringLiteral("1250.75"));
    QApplication::processEvents();
    for (int c = 0; c < 10; ++c) {
        EXPECT_EQ(background(volumeGrid, 1, c), normal) << c;
        const QString title = QString::fromStdString(volumeGrid.GetCellText(0, c));
        EXPECT_GE(volumeGrid.columnWidth(c), volumeGrid.fontMetrics().horizontalAdvance(title)) << c;
    }
}

TEST_F(ActWidgets, SpeciesSelectionBelongsToItsUa)
{
    CQelRecord record = Act(true);
    QelUaRow second = record.uaRows[0];
    second.id = 8;
    second.cod = "13B";
    record.uaRows.push_back(second);
    OpenCalcul calcul(record, 0);
    calcul.ToGrid();
    EXPECT_TRUE(calcul.dlg.windowTitle().endsWith("[Specie Selectata: Fag]"));

    calcul.dlg.Tabs().SelectPage(0);
    SelectOnly(Item<CReportListCtrl>(&calcul.dlg, 1001), 1);
    calcul.dlg.Tabs().SelectPage(2);
    EXPECT_EQ(calcul.dlg.windowTitle().toStdString(),
              "Calcul QEL (Automat) - [UA Selectat: 13B] - [Specie Neselectata]");
    EXPECT_FALSE(calcul.dlg.NrArboriPage()->Grid().IsEditingAllowed());

    // A species chosen in the second UA stays chosen across the tabs.
    calcul.dlg.Tabs().SelectPage(1);
    SelectOnly(Item<CReportListCtrl>(&calcul.dlg, 1002), 0);
    calcul.dlg.Tabs().SelectPage(2);
    calcul.dlg.Tabs().SelectPage(1);
    calcul.dlg.Tabs().SelectPage(2);
    EXPECT_EQ(calcul.dlg.windowTitle().toStdString(),
              "Calcul QEL (Automat) - [UA Selectat: 13B] - [Specie Selectata: Fag]");
}

// The first cells of a list's rows.
std::vector<std::string> FirstCells(const CReportListCtrl& list)
{
    std::vector<std::string> cells;
    for (int row = 0; row < list.GetRowCount(); ++row)
        cells.push_back(list.GetCellText(row, 0));
    return cells;
}

// The UA and species lists remove by position: a header click leaves their order as it is, and
// "Sterge" removes the row reached with Tab and the arrows.
TEST_F(ActWidgets, UaAndSpeciesListsKeepTheirOrderAndLoseTheRowChosenFromTheKeyboard)
{
    CQelRecord record = Act(true);
    for (const char* name : {"Molid", "Brad"}) {
        QelSpecieRow specie = record.uaRows[0].specii[0];
        specie.name = name;
        record.uaRows[0].specii.push_back(specie);
    }
    for (const auto& [id, cod] : {std::pair{8, "13B"}, std::pair{9, "14C"}}) {
        QelUaRow ua = record.uaRows[0];
        ua.id = id;
        ua.cod = cod;
        ua.text2 = cod;
        record.uaRows.push_back(ua);
    }
    OpenCalcul calcul(record, 1);
    calcul.dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&calcul.dlg));
    const struct {
        int page;
        int list;
        int sterge;
        std::vector<std::string> before;
        std::vector<std::string> after;
    } cases[] = {
        {1, 1002, 1044, {"Fag", "Molid", "Brad"}, {"Fag", "Brad"}},
        {0, 1001, 1042, {"12A", "13B", "14C"}, {"12A", "14C"}},
    };
    SelectOnly(Item<CReportListCtrl>(&calcul.dlg, 1001), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        calcul.dlg.Tabs().SelectPage(c.page);
        auto& list = *Item<CReportListCtrl>(&calcul.dlg, c.list);
        tarvo::test::ClickHeader(list, 0);
        tarvo::test::ClickHeader(list, 0);
        ASSERT_EQ(FirstCells(list), c.before);
        list.clearSelection();
        tarvo::test::TabInto(&list);
        QTest::keyClick(&list, Qt::Key_Down);
        // The page's own button: the dialog has other controls with these ids.
        QWidget* page = list.parentWidget()->parentWidget();
        auto* sterge = Item<QAbstractButton>(page, c.sterge);
        ASSERT_NE(sterge, nullptr);
        QTest::mouseClick(sterge, Qt::LeftButton);
        EXPECT_EQ(FirstCells(list), c.after);
    }
}

TEST_F(ActWidgets, OtherDiameterStepEmptiesTheGrid)
{
    CQelRecord record = Act(true);
    OpenCalcul calcul(record, 0);
    calcul.ToGrid();
    Item<QAbstractButton>(&calcul.dlg, 1013)->click();
    EXPECT_EQ(calcul.dlg.NrArboriPage()->Grid().rowCount(), 60);
    EXPECT_EQ(calcul.dlg.NrArboriPage()->Grid().GetCellText(0, 0), "2 in 2");

    calcul.dlg.Tabs().SelectPage(0);
    calcul.dlg.OnRenunta();
    EXPECT_TRUE(record.uaRows.at(0).specii.at(0).diametre.empty());
    EXPECT_EQ(record.uaRows.at(0).specii.at(0).nrArbori, 0);
}

TEST_F(ActWidgets, VolumeGridReplacesAShortAssortmentList)
{
    CQelRecord record = Act(false);
    OpenCalcul calcul(record, 1);
    EXPECT_FALSE(Item<QWidget>(&calcul.dlg, 1004)->isVisibleTo(&calcul.dlg));
    calcul.ToGrid();
    CCalculGrid& grid = calcul.dlg.VolumePage()->Grid();
    EXPECT_EQ(grid.GetCellText(0, 0), " G1 ");
    EXPECT_EQ(grid.GetCellText(1, 0), "1.50");  // [17, 8] as they stand
    EXPECT_EQ(grid.GetCellText(1, 1), "2.50");

    for (int c = 0; c < 10; ++c)
        grid.item(1, c)->setText(QString::number(c + 1));
    calcul.dlg.OnSalveazaDate();  // stores the grid; the act editor is not there to save

    const QelSpecieRow& specie = record.uaRows.at(0).specii.at(0);
    ASSERT_EQ(specie.sortimente.size(), 10u);
    EXPECT_EQ(specie.sortimente[0].id, 8);
    EXPECT_DOUBLE_EQ(specie.sortimente[9].cantitate, 10);
    EXPECT_DOUBLE_EQ(specie.volumTotal, 55);
    EXPECT_DOUBLE_EQ(specie.volumMediu, 55.0 / 4);
    EXPECT_DOUBLE_EQ(record.uas.at(0).specii.at(0).volumBrut, 55);
}

TEST_F(ActWidgets, ApprovedActAndEscapeCopyNothingBack)
{
    for (const bool approved : {true, false}) {
        CQelRecord record = Act(true);
        OpenCalcul calcul(record, 0, approved ? "APROBAT" : "");
        calcul.ToGrid();
        calcul.dlg.NrArboriPage()->Grid().item(2, 1)->setText("5");
        calcul.dlg.Tabs().SelectPage(1);
        if (approved)
            calcul.dlg.OnRenunta();
        else
            QTest::keyClick(&calcul.dlg, Qt::Key_Escape);
        EXPECT_TRUE(record.uas.empty()) << approved;
        EXPECT_EQ(record.uaRows.at(0).specii.at(0).diametre.size(), 1u) << approved;
    }
}

// Tree counts typed into the grid cell by cell, as a clerk types them: a count is a whole
// number of trees from 0 up, and a species never holds more trees than its counts and totals
// can show. A refused count gets the calculation's message and the cell its accepted text.
TEST_F(ActWidgets, TypedTreeCountsAreWholeAndNeverOverflowTheTotals)
{
    struct Case {
        const char* name;
        int row;
        int column;
        const char* typed;
        const char* cell;       // the cell afterwards
        const char* rowTotal;   // its row's "Total"
        const char* columnTotal;
        bool refused;
    };
    // Row 5 is 24 cm with 3 trees in class I and 1 in class II; row 30 holds the totals.
    const Case cases[] = {
        {"a count over a thousand", 2, 1, "1250", "1250", "1250", "1253", false},
        {"beyond the int range", 2, 1, "3000000000", "1250", "1250", "1253", true},
        {"a negative count", 2, 2, "-5", "", "1250", "1", true},
        {"a decimal count", 5, 1, "2,5", "3", "4", "1253", true},
        {"letters", 5, 1, "1O", "3", "4", "1253", true},
        {"the largest count beside others", 3, 3, "2147483647", "", "0", "0", true},
        {"a count that still fits", 3, 3, "2147482393", "2147482393", "2147482393", "2147482393", false},
        {"a total that would not fit", 4, 4, "1", "", "0", "0", true},
        {"emptied cell counts 0", 3, 3, "", "", "0", "0", false},
        {"a count after the emptied one", 4, 4, "17", "17", "17", "17", false},
    };
    CQelRecord record = Act(true);
    OpenCalcul calcul(record, 0);
    calcul.dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&calcul.dlg));
    calcul.ToGrid();
    CCalculGrid& grid = calcul.dlg.NrArboriPage()->Grid();
    const int last = grid.rowCount() - 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages_.Forget();
        grid.setFocus();
        grid.setCurrentCell(c.row, c.column);
        if (*c.typed == '\0') {
            QTest::keyClick(calcul.dlg.windowHandle(), Qt::Key_X, Qt::ControlModifier);
        } else {
            for (const char ch : std::string(c.typed))
                QTest::keyClick(calcul.dlg.windowHandle(), ch);
            QTest::keyClick(calcul.dlg.windowHandle(), Qt::Key_Return);
        }
        QApplication::processEvents();  // the refusal is told once the edit is over
        EXPECT_EQ(grid.GetCellText(c.row, c.column), c.cell);
        EXPECT_EQ(grid.GetCellText(c.row, 5), c.rowTotal);
        EXPECT_EQ(grid.GetCellText(last, c.column), c.columnTotal);
        EXPECT_EQ(messages_.Texts(),
                  c.refused ? std::vector<std::string>{"Numar de arbori invalid !"} : std::vector<std::string>{});
        if (c.refused) {
            EXPECT_EQ(grid.currentRow(), c.row);
        }
    }

    // Cells refused together by a paste share one message.
    messages_.Forget();
    QApplication::clipboard()->setText(QStringLiteral("-1\tx"));
    grid.setCurrentCell(6, 1);
    QTest::keyClick(calcul.dlg.windowHandle(), Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Numar de arbori invalid !"});
    EXPECT_EQ(grid.GetCellText(6, 1), "");
    EXPECT_EQ(grid.GetCellText(6, 2), "");

    // What is stored is what the grid shows: no negative count, no wrapped total.
    calcul.dlg.Tabs().SelectPage(1);
    calcul.dlg.OnRenunta();
    const QelSpecieRow& stored = record.uaRows.at(0).specii.at(0);
    ASSERT_EQ(stored.diametre.size(), 3u);
    EXPECT_EQ(stored.diametre[0].clasa1, 1250);
    EXPECT_EQ(stored.diametre[1].clasa4, 17);
    EXPECT_EQ(stored.diametre[2].clasa1, 3);
    EXPECT_EQ(stored.nrArbori, 1250 + 17 + 3 + 1);
}

// A manual species' tree count: a whole number from 1 up that its field holds.
TEST_F(ActWidgets, ManualTreeCountOutsideItsFieldIsRefused)
{
    struct Case {
        const char* typed;
        bool refused;
        int stored;
    };
    const Case cases[] = {
        {"3000000000", true, 0}, {"0", true, 0}, {"12,5", true, 0}, {"", true, 0}, {"1250", false, 1250},
    };
    CQelRecord record = Act(false);
    OpenCalcul calcul(record, 1);
    calcul.dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&calcul.dlg));
    // The species list of this program's data access stays empty: the act's species is put in.
    Item<CMultiColumnCombo>(&calcul.dlg, 1022)->AddItem(3, "Fag");
    SelectOnly(Item<CReportListCtrl>(&calcul.dlg, 1001), 0);
    calcul.dlg.Tabs().SelectPage(1);
    SelectOnly(Item<CReportListCtrl>(&calcul.dlg, 1002), 0);
    ASSERT_EQ(Item<CMultiColumnCombo>(&calcul.dlg, 1022)->GetSelectedId(), 3);
    auto* trees = Item<QLineEdit>(&calcul.dlg, 1123);
    ASSERT_NE(trees, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        messages_.Forget();
        trees->setFocus();
        trees->selectAll();
        QTest::keyClick(calcul.dlg.windowHandle(), Qt::Key_Delete);
        for (const char ch : std::string(c.typed))
            QTest::keyClick(calcul.dlg.windowHandle(), ch);
        Item<QAbstractButton>(&calcul.dlg, 1045)->click();  // "Modifica Specie"
        EXPECT_EQ(messages_.Texts(),
                  c.refused ? std::vector<std::string>{"Numar de arbori invalid !"} : std::vector<std::string>{});
        if (!c.refused) {
            EXPECT_EQ(calcul.dlg.UaPage().SelectedUa()->specii.at(0).nrArbori, c.stored);
        }
    }
}

TEST_F(ActWidgets, CalculationWithoutCoefficientsIsRefusedAndGrowthReported)
{
    CQelRecord record = Act(true);
    OpenCalcul calcul(record, 0);
    calcul.ToGrid();
    messages_.Forget();

    calcul.dlg.OnSalveazaSiCalculeaza();
    EXPECT_TRUE(Shown(messages_, "Nu am gasit coeficientii de calcul ! UA:12A;Specia:Fag"));
    EXPECT_EQ(messages_.Texts().back(), "Nu am putut aplica cresterea !");
    // Copied back uncomputed.
    EXPECT_DOUBLE_EQ(record.uas.at(0).specii.at(0).diametruCalculat, 0);
}

}  // namespace
