// The species dialog with a scripted data access that fills its two trees, and with the
// program's own data access, whose tree fillers add nothing.
#include "KeyboardDriver.h"
#include "ListDriver.h"
#include "ScriptedMessages.h"

#include "qel/data/AgentDataAccess.h"
#include "qel/documents/acts/SpecieDlg.h"
#include "qel/shell/controls/ReportListCtrl.h"
#include "qel/shell/controls/TreeCtrl.h"
#include "qel/shell/dialogs/ResizeDialogEx.h"
#include "qel/shell/dialogs/DlgItem.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Ids of CSpecieDlg's controls: the species tree, the assortment tree, the quantity edit, the add
// and remove buttons, and the line list.
constexpr int kSpecii = 1026;
constexpr int kSortimente = 1027;
constexpr int kCantitate = 1109;
constexpr int kAdauga = 1024;
constexpr int kSterge = 1025;
constexpr int kList = 1000;

// Ids that ScriptedTrees gives its leaves. Tests compare the dialog's row and tree selection
// against them and against the leaf names below.
constexpr int kMolid = 100;
constexpr int kFag = 110;
constexpr int kBusteni = 103;
constexpr int kFoc = 117;
constexpr char kBusteniName[] = "Buşteni groşi pentru cherestea de rezonanţă";
constexpr char kFocName[] = "Lemn de foc gros";

// Species under their groups, assortments under their subgroups, as a data layer would give them.
class ScriptedTrees : public CDataAccess {
public:
    // Puts two group nodes with ids 1 and 2 under the dialog's root, with species leaves beneath
    // them, so only leaves are species.
    int FillSpeciiTree(TreeSink* tree) override
    {
        const TreeSink::Item rasinoase = tree->InsertItem("Răşinoase", 1, tree->Root());
        tree->InsertItem("Molid", kMolid, rasinoase);
        tree->InsertItem("Brad", 101, rasinoase);
        const TreeSink::Item foioase = tree->InsertItem("Foioase", 2, tree->Root());
        tree->InsertItem("Fag", kFag, foioase);
        return 1;
    }

    // Records every level asked for, so a test can check the dialog asks once, at level 1.
    int FillSortimenteTree(TreeSink* tree, int level) override
    {
        levels.push_back(level);
        const TreeSink::Item busteni = tree->InsertItem("Buşteni pentru cherestea", 52, tree->Root());
        tree->InsertItem(kBusteniName, kBusteni, busteni);
        const TreeSink::Item foc = tree->InsertItem("Lemn de foc", 59, tree->Root());
        tree->InsertItem(kFocName, kFoc, foc);
        return 1;
    }

    std::vector<int> levels;
};

template <class W>
W* Item(const QWidget* dialog, int id)
{
    // A missing control or one of another type is reported as a failure naming the id, and null is
    // returned.
    auto* w = qobject_cast<W*>(FindDlgItem(dialog, id));
    EXPECT_NE(w, nullptr) << "control " << id;
    return w;
}

void Click(const QWidget* dialog, int id)
{
    // Clicks with the mouse, so the button's own signals fire as they would for a user.
    QTest::mouseClick(Item<QAbstractButton>(dialog, id), Qt::LeftButton);
}

// Clicks the tree's item with that text.
void ClickItem(CTreeCtrl* tree, const std::string& text)
{
    // Searches the whole tree for exact text, and asserts a single match so the click cannot land
    // on another node.
    const auto found = tree->findItems(QString::fromStdString(text), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1) << text;
    const QRect rect = tree->visualItemRect(found.front());
    // visualItemRect is in viewport coordinates, so the click goes to the viewport at the item's
    // centre.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
}

std::vector<std::string> Rows(const CReportListCtrl& list)
{
    std::vector<std::string> rows;
    // Joins species, assortment and quantity cells with "|".
    for (int r = 0; r < list.GetRowCount(); ++r)
        rows.push_back(list.GetCellText(r, 0) + "|" + list.GetCellText(r, 1) + "|" +
                       list.GetCellText(r, 2));
    return rows;
}

class SpecieDlgTest : public ::testing::Test {
protected:
    std::unique_ptr<CSpecieDlg> Open(CDataAccess& db, const SpecieRow& row = {})
    {
        auto dialog = std::make_unique<CSpecieDlg>(db);
        dialog->SetAnimation(false);
        // The row is set before show, so lines passed in are listed when the dialog opens.
        dialog->SetRow(row);
        dialog->show();
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        // Tree and list pointers are kept in the fixture for the tests, and they change with every
        // Open.
        specii_ = Item<CTreeCtrl>(dialog.get(), kSpecii);
        sortimente_ = Item<CTreeCtrl>(dialog.get(), kSortimente);
        list_ = Item<CReportListCtrl>(dialog.get(), kList);
        return dialog;
    }

    // Types a quantity and presses "&Adauga" with the keyboard.
    void Add(QWidget* dialog, const char* quantity)
    {
        auto* edit = Item<QLineEdit>(dialog, kCantitate);
        edit->setFocus();
        // Selecting all first makes the typed quantity replace any earlier one.
        edit->selectAll();
        QTest::keyClicks(edit, quantity);
        auto* add = Item<QAbstractButton>(dialog, kAdauga);
        add->setFocus();
        // Space on the focused button presses it from the keyboard rather than with a click.
        QTest::keyClick(add, Qt::Key_Space);
    }

    tarvo::test::ScriptedMessages messages_;
    ScriptedTrees trees_;
    CTreeCtrl* specii_ = nullptr;
    CTreeCtrl* sortimente_ = nullptr;
    CReportListCtrl* list_ = nullptr;
};

TEST_F(SpecieDlgTest, TreesAreFilledUnderTheirRootsAndExpanded)
{
    auto dialog = Open(trees_);
    EXPECT_EQ(dialog->windowTitle().toStdString(), "Specie");
    // The assortment filler was called exactly once, with level 1.
    EXPECT_EQ(trees_.levels, std::vector<int>{1});
    // Each tree gets one top-level root ("Specii", "Sortimente") with the filled items beneath it.
    ASSERT_EQ(specii_->topLevelItemCount(), 1);
    EXPECT_EQ(specii_->topLevelItem(0)->text(0).toStdString(), "Specii");
    EXPECT_EQ(specii_->topLevelItem(0)->childCount(), 2);
    ASSERT_EQ(sortimente_->topLevelItemCount(), 1);
    EXPECT_EQ(sortimente_->topLevelItem(0)->text(0).toStdString(), "Sortimente");
    for (CTreeCtrl* tree : {specii_, sortimente_}) {
        QTreeWidgetItemIterator it(tree);
        for (; *it != nullptr; ++it) {
            // Every node with children must be expanded.
            if ((*it)->childCount() > 0) {
                EXPECT_TRUE((*it)->isExpanded()) << (*it)->text(0).toStdString();
            }
        }
    }
    EXPECT_EQ(list_->GetColumnCount(), 3);
    EXPECT_EQ(list_->GetColumnTitle(2), "Cantitate");
}

TEST_F(SpecieDlgTest, AdaugaWantsAnAssortmentThenASpecies)
{
    auto dialog = Open(trees_);
    // The assortment is checked first, so with neither chosen only "Selectati un sortiment !" is
    // shown.
    Add(dialog.get(), "1250.5");
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Selectati un sortiment !"});

    ClickItem(sortimente_, kBusteniName);
    Add(dialog.get(), "1250.5");
    EXPECT_EQ(messages_.Texts(),
              (std::vector<std::string>{"Selectati un sortiment !", "Selectati o specie !"}));
    EXPECT_EQ(list_->GetRowCount(), 0);

    ClickItem(specii_, "Molid");
    Add(dialog.get(), "1250.5");
    ClickItem(sortimente_, kFocName);
    Add(dialog.get(), "3400");
    // No further message follows once both the species and the assortment are chosen.
    EXPECT_EQ(messages_.Shown().size(), 2u);
    EXPECT_EQ(Rows(*list_), (std::vector<std::string>{std::string("Molid|") + kBusteniName + "|1250.50",
                                                      "Molid|Lemn de foc gros|3400.00"}));
    const SpecieRow& row = dialog->GetRow();
    EXPECT_EQ(row.id, kMolid);
    EXPECT_EQ(row.name, "Molid");
    ASSERT_EQ(row.sortimente.size(), 2u);
    EXPECT_EQ(row.sortimente[0].id, kBusteni);
    EXPECT_EQ(row.sortimente[0].name, kBusteniName);
    EXPECT_DOUBLE_EQ(row.sortimente[0].cantitate, 1250.5);
    EXPECT_EQ(row.sortimente[1].id, kFoc);
    EXPECT_DOUBLE_EQ(row.sortimente[1].cantitate, 3400);
}

TEST_F(SpecieDlgTest, SpeciesStaysOnTheRowsOnceItHasLines)
{
    auto dialog = Open(trees_);
    ClickItem(specii_, "Fag");
    ClickItem(specii_, "Molid");
    // Before any line exists, the species choice can change freely.
    EXPECT_EQ(specii_->GetSelectedId(), kMolid);  // free while the row has no lines

    ClickItem(sortimente_, kFocName);
    Add(dialog.get(), "1500");
    // With one line present, neither a click nor Down moves the species away from Molid.
    ClickItem(specii_, "Fag");
    EXPECT_EQ(specii_->GetSelectedId(), kMolid);
    specii_->setFocus();
    QTest::keyClick(specii_, Qt::Key_Down);
    EXPECT_EQ(specii_->GetSelectedId(), kMolid);

    // Once its last line is removed the row is free again.
    list_->selectRow(0);
    Click(dialog.get(), kSterge);
    EXPECT_EQ(list_->GetRowCount(), 0);
    ClickItem(specii_, "Fag");
    EXPECT_EQ(specii_->GetSelectedId(), kFag);
}

TEST_F(SpecieDlgTest, ChoosingALineSelectsItsAssortmentAndStergeRemovesIt)
{
    SpecieRow row;
    row.id = kFag;
    row.name = "Fag";
    for (const auto& [id, name, quantity] :
         {std::tuple{kBusteni, kBusteniName, 1200.0}, std::tuple{kFoc, kFocName, 2500.0}}) {
        SortimentRow line;
        line.id = id;
        line.name = name;
        line.cantitate = quantity;
        row.sortimente.push_back(line);
    }
    auto dialog = Open(trees_, row);
    EXPECT_EQ(Rows(*list_), (std::vector<std::string>{std::string("Fag|") + kBusteniName + "|1200.00",
                                                      "Fag|Lemn de foc gros|2500.00"}));
    QTest::mouseClick(list_->viewport(), Qt::LeftButton, {},
                      list_->visualRect(list_->model()->index(1, 0)).center());
    EXPECT_EQ(sortimente_->GetSelectedId(), kFoc);
    list_->setFocus();
    QTest::keyClick(list_, Qt::Key_Up);
    EXPECT_EQ(sortimente_->GetSelectedId(), kBusteni);

    Click(dialog.get(), kSterge);
    EXPECT_EQ(Rows(*list_), std::vector<std::string>{"Fag|Lemn de foc gros|2500.00"});
    ASSERT_EQ(dialog->GetRow().sortimente.size(), 1u);
    EXPECT_EQ(dialog->GetRow().sortimente[0].id, kFoc);
}

// The lines are removed by position: a header click leaves their order as it is, and "&Sterge"
// removes the line reached with Tab and the arrows.
TEST_F(SpecieDlgTest, LinesKeepTheirOrderAndLoseTheLineChosenFromTheKeyboard)
{
    SpecieRow row;
    row.id = kFag;
    row.name = "Fag";
    // The two log lines differ only in quantity, so finding 1375.5 at index 1 after the removal
    // shows that the line was chosen by position.
    for (const auto& [id, name, quantity] : {std::tuple{kBusteni, kBusteniName, 1200.0},
                                             std::tuple{kFoc, kFocName, 2500.0},
                                             std::tuple{kBusteni, kBusteniName, 1375.5}}) {
        SortimentRow line;
        line.id = id;
        line.name = name;
        line.cantitate = quantity;
        row.sortimente.push_back(line);
    }
    auto dialog = Open(trees_, row);
    const std::vector<std::string> before = Rows(*list_);
    // Two clicks on the quantity header leave the order unchanged.
    tarvo::test::ClickHeader(*list_, 2);
    tarvo::test::ClickHeader(*list_, 2);
    ASSERT_EQ(Rows(*list_), before);

    tarvo::test::TabInto(list_);
    QTest::keyClick(list_, Qt::Key_Down);
    Click(dialog.get(), kSterge);
    EXPECT_EQ(Rows(*list_), (std::vector<std::string>{before[0], before[2]}));
    ASSERT_EQ(dialog->GetRow().sortimente.size(), 2u);
    EXPECT_EQ(dialog->GetRow().sortimente[1].cantitate, 1375.5);
}

TEST_F(SpecieDlgTest, SalveazaEndsWithOkAndRenuntaWithCancel)
{
    auto dialog = Open(trees_);
    ClickItem(specii_, "Brad");
    ClickItem(sortimente_, kBusteniName);
    Add(dialog.get(), "1000.75");
    // 1003 closes the dialog with IdOk, and the row keeps the chosen Brad, id 101.
    Click(dialog.get(), 1003);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), CResizeDialogEx::IdOk);
    EXPECT_EQ(dialog->GetRow().id, 101);
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{});

    auto other = Open(trees_);
    // Escape closes with IdCancel.
    QTest::keyClick(other.get(), Qt::Key_Escape);
    EXPECT_EQ(other->result(), CResizeDialogEx::IdCancel);
}

TEST_F(SpecieDlgTest, ProgramDataAccessLeavesOnlyTheRoots)
{
    // With theDb, each tree keeps only its root, and no message is shown.
    auto dialog = Open(theDb);
    EXPECT_EQ(specii_->topLevelItem(0)->childCount(), 0);
    EXPECT_EQ(sortimente_->topLevelItem(0)->childCount(), 0);
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{});
    // The root is no assortment.
    ClickItem(sortimente_, "Sortimente");
    Add(dialog.get(), "1");
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Selectati un sortiment !"});
}

}  // namespace
