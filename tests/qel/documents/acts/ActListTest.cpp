// The act list of the demo agent opening the act family's dialogs: a new automatic act chosen,
// described and calculated with the demonstration coefficients, and verification of a listed
// act. The list reads the database through the program's data access; the act editor keeps its
// acts in memory (ScriptedActAccess), since the agent's data access stores none.
#include "ActsDbSupport.h"
#include "KeyboardDriver.h"

#include "qel/data/AgentDataAccess.h"
#include "qel/documents/acts/CalculGrid.h"
#include "qel/documents/acts/CalculQelDlg.h"
#include "qel/documents/acts/NrArboriPageDlg.h"
#include "qel/documents/acts/QelDlg.h"
#include "qel/documents/acts/QelEditors.h"
#include "qel/documents/acts/SpeciiPageDlg.h"
#include "qel/documents/acts/TipCalculDlg.h"
#include "qel/documents/acts/UaPageDlg.h"
#include "qel/shell/controls/PageTabCtrl.h"
#include "qel/shell/registers/QelListDlg.h"

#include <QAbstractButton>
#include <QApplication>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

namespace tarvo::test {
namespace {

// Volume of one tree of 24 cm and 20 m with the demonstration coefficients: half its basal area
// times its height.
const double kUnitVolume24 = 0.5 * 3.14159265 / 4 * 0.24 * 0.24 * 20;

class ActListTest : public ActsDbTest {
protected:
    void SetUp() override
    {
        ActsDbTest::SetUp();
        Use(kActsDemoDb, true);
        ASSERT_EQ(theDb.Connect(PgCluster::Get().SocketDir(), kActsDemoDb, "postgres", ""), 1);
        QelListEditors editors;
        editors.addAct = [this](QWidget* parent) { return RunNewQelEditor(parent, access_); };
        editors.editAct = [this](QWidget* parent, int id, int mode, const std::string& stare) {
            return RunQelEditor(parent, id, mode, stare, access_);
        };
        editors.autorizatie = [this](QWidget*, int id) { autorizatieIds_.push_back(id); };
        SetQelListEditors(std::move(editors));
    }
    void TearDown() override
    {
        SetQelListEditors({});
        theDb.Disconnect();
        ActsDbTest::TearDown();
    }

    // The list shown and searched: every act of the agent.
    void Search(CQelListDlg& list)
    {
        list.SetAnimation(false);
        list.show();
        Click(&list, 1001);
    }

    std::vector<int> autorizatieIds_;
};

// Types a count into a grid cell as a clerk does: the key opens the cell's editor, and moving
// to another cell commits it.
void TypeCell(CCalculGrid& grid, int row, int column, const char* count)
{
    grid.setCurrentCell(row, column);
    QTest::keyClicks(&grid, QString::fromLatin1(count));
}

// On the UA page: UA 12A with its slope read from the database, computed with the mean
// basal-area diameter. On the species page: Molid, 24 cm and 20 m entered. On the tree-count
// page: 6, 2, 1 and 1 trees of 24 cm in the classes I to IV.
void DescribeStand(CCalculQelDlg* calcul)
{
    QWidget* ua = &calcul->UaPage();
    EXPECT_EQ(ChooseText(ua, 1021, "12A"), ActsSqlInt(kActsDemoDb,
                                                      "select id from tip_ua where cod_ua = '12A'"));
    EXPECT_EQ(TextOf(ua, 1110), "15.00");
    ChooseText(ua, 1023, "Diametrul mediu al suprafetei de baza");
    Type(ua, 1107, "12.5");
    Type(ua, 1116, "10MO");
    Click(ua, 1041);
    auto* uaList = Item<CReportListCtrl>(ua, 1001);
    ASSERT_EQ(uaList->GetRowCount(), 1);
    EXPECT_EQ(uaList->GetCellText(0, 0), "12A");
    EXPECT_EQ(uaList->GetCellText(0, 2), "15.00");
    SelectRow(uaList, 0);

    calcul->Tabs().SelectPage(1);
    QWidget* specii = &calcul->SpeciiPage();
    ASSERT_GT(ChooseText(specii, 1022, "Molid"), 0);
    Type(specii, 1117, "24");
    Type(specii, 1119, "20");
    Type(specii, 1122, "85");
    Click(specii, 1043);
    auto* speciesList = Item<CReportListCtrl>(specii, 1002);
    ASSERT_EQ(speciesList->GetRowCount(), 1);
    SelectRow(speciesList, 0);

    calcul->Tabs().SelectPage(2);
    EXPECT_EQ(calcul->windowTitle().toStdString(),
              "Calcul QEL (Automat) - [UA Selectat: 12A] - [Specie Selectata: Molid]");
    CCalculGrid& grid = calcul->NrArboriPage()->Grid();
    const int row24 = (24 - 8) / 4 + 1;
    TypeCell(grid, row24, 1, "6");
    TypeCell(grid, row24, 2, "2");
    TypeCell(grid, row24, 3, "1");
    TypeCell(grid, row24, 4, "1");
    grid.setCurrentCell(row24 + 1, 1);
    EXPECT_EQ(grid.GetCellText(row24, 5), "10");
    EXPECT_EQ(grid.GetCellText(grid.rowCount() - 1, 4), "1");
}

TEST_F(ActListTest, NewAutomaticActIsCalculatedEndToEnd)
{
    CQelListDlg list;
    Search(list);
    std::vector<std::string> calculMessages;
    QelSpecieRow computed;
    bool editorChecked = false;

    WhenOpen<CTipCalculDlg>([](CTipCalculDlg* choice) {
        EXPECT_EQ(choice->windowTitle().toStdString(), "Selectie tip calcul");
        Click(choice, 1012);
        Click(choice, 1);
    });
    WhenOpen<CQelDlg>([&](CQelDlg* editor) {
        EXPECT_EQ(editor->windowTitle().toStdString(), "Act de qeluire - Adaugare");
        EXPECT_TRUE(Item<QWidget>(editor, 1028)->isVisible());
        ChooseText(editor, 1020, "Popescu Maria");
        ChooseText(editor, 1021, "UP I");
        Type(editor, 1110, "Parchet Valea Saca");
        WhenOpen<CCalculQelDlg>([&](CCalculQelDlg* calcul) {
            EXPECT_EQ(calcul->windowTitle().toStdString(), "Calcul QEL (Automat)");
            DescribeStand(calcul);
            messages_.Forget();
            ClickOwn(calcul, 1004);
            calculMessages = messages_.Texts();
            computed = calcul->UaPage().Rows().at(0).specii.at(0);
            ClickOwn(calcul, 1044);
        });
        Click(editor, 1041);

        // Back in the editor: the lists show the computed species.
        auto* specii = Item<CReportListCtrl>(editor, 1002);
        EXPECT_EQ(Item<CReportListCtrl>(editor, 1001)->GetRowCount(), 1);
        if (specii->GetRowCount() == 1) {
            EXPECT_EQ(specii->GetCellText(0, 0), "Molid");
            EXPECT_EQ(specii->GetCellText(0, 3), "24.00");  // D.C.
            EXPECT_EQ(specii->GetCellText(0, 5), "20.00");  // H.C.
        }
        editorChecked = true;
        messages_.Forget();
        Click(editor, 1003);
    });
    Click(&list, 1002);

    ASSERT_TRUE(editorChecked);
    // The calculation was accepted; the act was saved, and the growth procedure, which this
    // database does not hold, was reported.
    ASSERT_GE(calculMessages.size(), 2u);
    EXPECT_EQ(calculMessages.front(), "Informatia a fost Salvata !");
    EXPECT_EQ(calculMessages.back(), "Nu am putut aplica cresterea !");
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Informatia a fost Salvata !"});

    // Saved three times: before the calculation opened (0, 0), from it (1, 1) and at the end.
    ASSERT_EQ(access_.savedModes, (std::vector<int>{0, 1, 1}));
    const CQelRecord& act = access_.saved.back();
    EXPECT_EQ(act.id, 41);
    EXPECT_EQ(act.tip_calcul, CQelRecord::kCalculAutomat);
    EXPECT_EQ(act.metoda_calcul, 1);
    EXPECT_EQ(act.denumire, "Parchet Valea Saca");
    ASSERT_EQ(act.uas.size(), 1u);
    EXPECT_EQ(act.uas[0].cod, "12A");
    EXPECT_DOUBLE_EQ(act.uas[0].panta, 15);
    EXPECT_DOUBLE_EQ(act.uas[0].suprafata, 12.5);
    ASSERT_EQ(act.uas[0].specii.size(), 1u);
    const QelSpecieRecord& molid = act.uas[0].specii[0];
    EXPECT_EQ(molid.name, "Molid");
    EXPECT_NEAR(molid.diametruCalculat, 24, 1e-9);
    EXPECT_NEAR(molid.inaltimeCalculata, 20, 1e-9);
    EXPECT_DOUBLE_EQ(molid.nrArbori, 10);
    EXPECT_NEAR(molid.volumBrut, 10 * kUnitVolume24, 1e-4);
    EXPECT_NEAR(molid.volumMediu, kUnitVolume24, 1e-5);
    // The diameter category's results, on the calculation's rows until the grid is stored
    // again (leaving the dialog from the grid page stores it).
    ASSERT_EQ(computed.diametre.size(), 1u);
    const DiametruRow& d = computed.diametre[0];
    EXPECT_EQ(d.diametru, 24);
    EXPECT_NEAR(d.volumUnitar, kUnitVolume24, 1e-5);
    EXPECT_EQ(d.nrArbori, 10);
    EXPECT_EQ(d.nrArboriCalitate, 8);  // 6 + 0.75 x 2 + 0.5 + 0.25 = 8.25
    EXPECT_EQ(d.nrArboriRest, 2);
    EXPECT_NEAR(d.volumCalitate, 8 * kUnitVolume24, 1e-4);
    EXPECT_NEAR(d.volumRest, 2 * kUnitVolume24, 1e-4);
    ASSERT_EQ(molid.calcul.diametre.size(), 1u);
    EXPECT_EQ(molid.calcul.diametre[0].clasa2, 2);
    // The working rows carry the same results.
    EXPECT_NEAR(act.uaRows.at(0).specii.at(0).volumTotal, 10 * kUnitVolume24, 1e-4);
}

TEST_F(ActListTest, CancelledChoiceOpensNoEditor)
{
    CQelListDlg list;
    Search(list);
    WhenOpen<CTipCalculDlg>([](CTipCalculDlg* choice) { Click(choice, 2); });
    Click(&list, 1002);
    EXPECT_EQ(OpenDialog<CQelDlg>(), nullptr);
    EXPECT_TRUE(access_.saved.empty());
    EXPECT_TRUE(access_.loadedIds.empty());
}

TEST_F(ActListTest, VerificationOpensTheEditorThenAsks)
{
    const int act = SqlInt("insert into qel (numar, denumire, id_tip_persoana_fj) values "
                           "('VER-1', 'Parchet de verificat', 3) returning id");
    CQelListDlg list;
    Search(list);
    CReportListCtrl& rows = list.List();
    SelectRow(&rows, rows.FindRowByData(act));
    EXPECT_EQ(list.GetSelectedStare(), "IN LUCRU");

    std::string caption;
    WhenOpen<CQelDlg>([&caption](CQelDlg* editor) {
        caption = editor->windowTitle().toStdString();
        Click(editor, 2);
    });
    messages_.QueueAnswer(1);
    Click(&list, 1006);
    EXPECT_EQ(caption, "Act de qeluire - Verificare");
    EXPECT_EQ(access_.loadedIds, std::vector<int>{act});
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"S-a realizat verificarea QEL-ului ? "});

    // Modifica hands the row's state to the editor: a verified act goes back to work when it is
    // saved. (The program's data access changes no state: the test sets it.)
    ActsSql(db_, "update qel set id_tip_stare_document = 2 where id = " + std::to_string(act));
    list.Refresh(act);
    SelectRow(&rows, rows.FindRowByData(act));
    EXPECT_EQ(list.GetSelectedStare(), "VERIFICAT");
    access_.stored.id_tip_up = SqlInt("select id from tip_up where cod_up = 'UP I'");
    access_.stored.id_fisa_proprietate =
        SqlInt("select id from fise_proprietate where nr_cadastral = 'CAD 4512'");
    WhenOpen<CQelDlg>([](CQelDlg* editor) {
        EXPECT_EQ(editor->windowTitle().toStdString(), "Act de qeluire - Modificare");
        Click(editor, 1003);
    });
    Click(&list, 1003);
    EXPECT_EQ(access_.states[act], ScriptedActAccess::kInLucru);
    ActsSql(db_, "delete from qel where id = " + std::to_string(act));
}

TEST_F(ActListTest, AuthorisationButtonRunsOnTheSelectedAct)
{
    const int act = SqlInt("insert into qel (numar, id_tip_stare_document, id_tip_persoana_fj) "
                           "values ('AUT-1', 3, 3) returning id");
    CQelListDlg list;
    Search(list);
    list.List().clearSelection();
    list.OnAutorizatie();  // no row: nothing runs
    EXPECT_TRUE(autorizatieIds_.empty());
    SelectRow(&list.List(), list.List().FindRowByData(act));
    Click(&list, 1008);
    EXPECT_EQ(autorizatieIds_, std::vector<int>{act});
    ActsSql(db_, "delete from qel where id = " + std::to_string(act));
}

// The enabled buttons of the list, by id.
std::vector<int> EnabledButtons(const QWidget& list)
{
    std::vector<int> enabled;
    for (const QAbstractButton* button : list.findChildren<QAbstractButton*>())
        if (button->isEnabled() && button->isVisibleTo(&list) && (button->focusPolicy() & Qt::TabFocus) != 0)
            enabled.push_back(CtrlId(button));
    std::sort(enabled.begin(), enabled.end());
    return enabled;
}

// The buttons follow the selected act's state, and with no act selected after a search the
// state of none: "Au&toriz. Expl" and "&PV Reprimire" off, as the list shows them until the
// list's focus selects a row. With an act selected, Tab going forward and Shift+Tab going back
// from the list both reach every enabled button.
TEST_F(ActListTest, ButtonsFollowTheSelectedActAndTabReachesThemBothWays)
{
    struct Case {
        const char* state;
        int stateId;
        bool selected;  // false: the act was selected before a search, none after it
        std::vector<int> enabled;
    };
    const std::vector<Case> cases = {
        {"none selected", 3, false, {1001, 1002, 1003, 1004, 1006, 1007, 1207}},
        {"VERIFICAT", 2, true, {1001, 1002, 1003, 1004, 1007, 1207}},
        {"APROBAT", 3, true, {1001, 1002, 1003, 1004, 1008, 1009, 1207}},
        {"CASAT", 4, true, {1001, 1002, 1003, 1008, 1009, 1207}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        const int act = SqlInt("insert into qel (numar, id_tip_stare_document, id_tip_persoana_fj) values ('TAB-" +
                               std::to_string(c.stateId) + "', " + std::to_string(c.stateId) + ", 3) returning id");
        CQelListDlg list;
        Search(list);
        ShowActive(list);
        SelectRow(&list.List(), list.List().FindRowByData(act));
        Click(&list, 1001);
        ASSERT_FALSE(list.List().selectionModel()->hasSelection()) << "a search selects no row";
        if (c.selected)
            SelectRow(&list.List(), list.List().FindRowByData(act));
        EXPECT_EQ(EnabledButtons(list), c.enabled);

        for (const LeavingKey& key : {kTabKey, kShiftTabKey}) {
            if (!c.selected)
                break;  // the list's focus selects a row: the walk starts from a selection
            SCOPED_TRACE(key.name);
            list.List().setFocus(Qt::OtherFocusReason);
            std::vector<int> reached;
            for (int step = 0; step < 60 && (step == 0 || QApplication::focusWidget() != &list.List()); ++step) {
                Press(list, key.key, key.modifiers);
                reached.push_back(FocusedId(list));
            }
            std::sort(reached.begin(), reached.end());
            std::vector<int> missed;
            std::set_difference(c.enabled.begin(), c.enabled.end(), reached.begin(), reached.end(),
                                std::back_inserter(missed));
            EXPECT_EQ(missed, std::vector<int>{});
        }
        ActsSql(db_, "delete from qel where id = " + std::to_string(act));
    }
}

}  // namespace
}  // namespace tarvo::test
