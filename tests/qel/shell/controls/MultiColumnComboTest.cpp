/*
 * Drives the real CMultiColumnCombo widget with Qt's test keyboard and mouse, in a plain window, a
 * QDialog and the application's CDialogEx. The tests check what the user sees: the line edit's
 * text, its selected part and colour, the drop-down list, where focus goes and how often SelEndOk
 * fires. ComboWindow builds one window with the combo followed by a line edit and watches the
 * combo's list model with QAbstractItemModelTester, so an inconsistent model change fails at once.
 * The parameterised suites send each key where the application would: to the open list while it is
 * shown, else to the focused control. The last test checks that the shown list is wide enough for
 * every entry and no wider than the screen.
 */
#include "ComboDriver.h"
#include "KeyboardDriver.h"
#include "qel/shell/controls/ComboListModel.h"
#include "qel/shell/controls/ComboPopup.h"
#include "qel/shell/controls/MultiColumnCombo.h"
#include "qel/shell/controls/QtColor.h"
#include "qel/shell/dialogs/DialogEx.h"
#include "qel/shell/dialogs/DlgItem.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using tarvo::test::CutTexts;

// A dialog-like window: the combo and a line edit after it in the tab order.
class ComboWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The window owns the layout, the combo and the next edit as Qt children, so only the
        // window is held by unique_ptr.
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        combo = new CMultiColumnCombo(window.get());
        next = new QLineEdit(window.get());
        layout->addWidget(combo);
        layout->addWidget(next);
        // In Fatal mode any inconsistent signal or index from the list model aborts at once,
        // including during the filtering and resets the tests cause.
        tester = std::make_unique<QAbstractItemModelTester>(&combo->ListModel(),
                                                            QAbstractItemModelTester::FailureReportingMode::Fatal);
        combo->SetColors(kRequiredEmptyColor, kRequiredFilledColor);
        combo->SetColumnCount(1);
        // Entries go in through the ComboSink interface the combo implements, with each entry's
        // texts given as a list.
        ComboSink& sink = *combo;
        sink.ResetContent();
        sink.AddItem(1, {"Alba"});
        sink.AddItem(2, {"Arad"});
        sink.AddItem(3, {"Arges"});
        window->show();
        window->activateWindow();
        // Key clicks reach the combo only when its window is active and the combo has focus, so
        // both are asserted.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        combo->setFocus();
        ASSERT_TRUE(combo->hasFocus());
        // The spy is made after the entries are added and focus is set, so each test's SelEndOk
        // count starts from zero.
        selEndOk = std::make_unique<QSignalSpy>(combo, &CMultiColumnCombo::SelEndOk);
    }

    void TearDown() override
    {
        // The spy and the tester refer to the combo and its model, so they go before the window,
        // which destroys both.
        selEndOk.reset();
        tester.reset();
        window.reset();
    }

    // The colour the edit's palette gives its background, compared against the combo's two
    // colours.
    QColor EditBackground() const { return combo->lineEdit()->palette().color(QPalette::Base); }

    std::unique_ptr<QWidget> window;
    CMultiColumnCombo* combo = nullptr;
    QLineEdit* next = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester;
    std::unique_ptr<QSignalSpy> selEndOk;
};

TEST_F(ComboWindow, TypingFiltersCompletesAndDropsTheList)
{
    EXPECT_EQ(EditBackground(), FromColorRef(kRequiredEmptyColor));
    // Through real key events the combo behaves as in the state tests: "ar" completes to Arad with
    // "ad" selected. The edit turns the filled colour once an entry is chosen.
    QTest::keyClicks(combo, "ar");
    EXPECT_EQ(combo->lineEdit()->text(), "Arad");
    EXPECT_EQ(combo->lineEdit()->selectedText(), "ad");
    EXPECT_EQ(combo->GetSelectedId(), 2);
    EXPECT_EQ(combo->ListModel().rowCount(), 2);
    EXPECT_TRUE(combo->IsDropped());
    EXPECT_EQ(EditBackground(), FromColorRef(kRequiredFilledColor));

    // Backspace deletes the completed tail; with no entry chosen the edit goes back to the empty
    // colour.
    QTest::keyClick(combo, Qt::Key_Backspace);
    EXPECT_EQ(combo->lineEdit()->text(), "Ar");
    EXPECT_EQ(combo->GetCurSel(), -1);
    EXPECT_FALSE(combo->IsFilled());
    EXPECT_EQ(EditBackground(), FromColorRef(kRequiredEmptyColor));
}

TEST_F(ComboWindow, KeysTypedIntoTheOpenListReachTheEdit)
{
    QTest::keyClicks(combo, "a");
    ASSERT_TRUE(combo->IsDropped());
    // Keys sent to the open popup still reach the edit, so type-ahead continues while the list is
    // shown.
    QTest::keyClick(&combo->Popup(), Qt::Key_R);
    QTest::keyClick(&combo->Popup(), Qt::Key_G);
    EXPECT_EQ(combo->lineEdit()->text(), "Arges");
    EXPECT_EQ(combo->GetSelectedId(), 3);
}

TEST_F(ComboWindow, EnterChoosesTheFirstAndMovesOn)
{
    QTest::keyClicks(combo, "ar");
    QTest::keyClick(combo, Qt::Key_Backspace);
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(combo->GetSelectedId(), 2);
    // Return picks the first listed entry, moves focus to the next control, notifies once and
    // closes the list.
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(selEndOk->count(), 1);
    EXPECT_FALSE(combo->IsDropped());
}

TEST_F(ComboWindow, TabbingBackSelectsTheWholeTextSoTypingReplacesIt)
{
    QTest::keyClicks(combo, "ar");
    QTest::keyClick(combo, Qt::Key_Return);
    ASSERT_TRUE(next->hasFocus());
    // Coming back with Shift+Tab selects all of "Arad", so typing "alb" replaces it and completes
    // to Alba.
    QTest::keyClick(next, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(combo->hasFocus());
    EXPECT_EQ(combo->lineEdit()->selectedText(), "Arad");
    QTest::keyClicks(combo, "alb");
    EXPECT_EQ(combo->lineEdit()->text(), "Alba");
    EXPECT_EQ(combo->GetSelectedId(), 1);
}

TEST_F(ComboWindow, NoMatchStillNotifiesButEscapeDoesNot)
{
    QTest::keyClicks(combo, "x");
    EXPECT_EQ(combo->ListModel().rowCount(), 0);
    // Leaving with no match still notifies once. After Escape the next leave does not notify, so
    // the count stays at 1.
    next->setFocus();
    EXPECT_EQ(combo->GetSelectedId(), -1);
    EXPECT_EQ(selEndOk->count(), 1);

    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Escape);
    next->setFocus();
    EXPECT_EQ(selEndOk->count(), 1);
}

TEST_F(ComboWindow, PickingFromTheListSelectsAndNotifies)
{
    combo->showPopup();
    ComboPopup& popup = combo->Popup();
    ASSERT_TRUE(popup.isVisible());
    const QModelIndex arges = combo->ListModel().index(2, 0);
    // Clicks the centre of the third row inside the popup's viewport.
    QTest::mouseClick(popup.viewport(), Qt::LeftButton, {}, popup.visualRect(arges).center());
    EXPECT_EQ(combo->GetSelectedId(), 3);
    EXPECT_EQ(combo->lineEdit()->text(), "Arges");
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(selEndOk->count(), 1);
}

TEST_F(ComboWindow, AListClosedFromOutsideStaysClosed)
{
    combo->showPopup();
    // Hiding the popup directly must clear the state's dropped flag. Selecting an entry and
    // leaving afterwards must not show the list again.
    combo->Popup().hide();  // what a click outside the list does
    EXPECT_FALSE(combo->State().IsDropped());
    combo->SelectById(2);
    next->setFocus();
    EXPECT_FALSE(combo->IsDropped());
}

TEST_F(ComboWindow, TwoTextEntryShowsTheJoinedTextAfterLeaving)
{
    combo->ResetContent();
    combo->SetColumnCount(2);
    combo->SetColumnWidths({120, 80});
    // The two-string AddItem makes an entry of two texts, shown joined when chosen by id and again
    // after the combo loses focus.
    combo->AddItem(7, "Popescu", "Ion");
    EXPECT_EQ(combo->SelectById(7), 0);
    EXPECT_EQ(combo->lineEdit()->text(), "Popescu | Ion");
    combo->SelectIndex(-1);
    QTest::keyClicks(combo, "po");
    EXPECT_EQ(combo->lineEdit()->text(), "Popescu");
    next->setFocus();
    EXPECT_EQ(combo->lineEdit()->text(), "Popescu | Ion");
    EXPECT_EQ(combo->GetSelectedId(), 7);
}

TEST_F(ComboWindow, SelectByIdAfterTypeAheadFindsFilteredEntries)
{
    QTest::keyClicks(combo, "arg");
    ASSERT_EQ(combo->ListModel().rowCount(), 1);
    EXPECT_EQ(combo->SelectById(1), 0);
    EXPECT_EQ(combo->ListModel().rowCount(), 3);
    EXPECT_EQ(combo->lineEdit()->text(), "Alba");
    // Choosing by id after type-ahead brings all three rows back and sets the widget's "filled"
    // property.
    EXPECT_TRUE(combo->property("filled").toBool());
}

// What a clerk's keys do to a combo in a dialog: the keys go where the application sends
// them, to the open list while it is shown, else to the focused control.
struct ComboKeyCase {
    const char* name;
    const char* typed;
    std::vector<Qt::Key> keys;
    bool dialogOpen;
    bool dropped;
    const char* edit;
    int selectedId;
};

class ComboKeys : public ::testing::TestWithParam<ComboKeyCase> {};

// Each case builds its own QDialog with the combo and an edit after it, and types the case's text
// into the combo. It then sends each key to the active popup if there is one, else to the focused
// widget.
TEST_P(ComboKeys, KeysActOnTheListBeforeTheDialog)
{
    const ComboKeyCase& c = GetParam();
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* combo = new CMultiColumnCombo(&dialog);
    layout->addWidget(combo);
    layout->addWidget(new QLineEdit(&dialog));
    combo->SetColumnCount(1);
    combo->AddItem(1, "Alba");
    combo->AddItem(2, "Arad");
    combo->AddItem(3, "Arges");
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    combo->setFocus();
    QTest::keyClicks(combo, c.typed);
    for (Qt::Key key : c.keys) {
        // activePopupWidget is non-null while the list is shown, which decides whether the list or
        // the focused control gets the key.
        QWidget* target = QApplication::activePopupWidget();
        QTest::keyClick(target != nullptr ? target : QApplication::focusWidget(), key);
    }
    // Escape in an open list closes only the list; a second Escape, or one on a closed list,
    // reaches the dialog and closes it.
    EXPECT_EQ(dialog.isVisible(), c.dialogOpen);
    EXPECT_EQ(combo->IsDropped(), c.dropped);
    EXPECT_EQ(combo->lineEdit()->text().toStdString(), c.edit);
    EXPECT_EQ(combo->GetSelectedId(), c.selectedId);
}

// On a closed list, Down and Up step the chosen entry without dropping the list: Down stops at the
// last entry, and Up with nothing chosen chooses nothing. In an open list, Down shows the entry in
// the edit and Return chooses it.
INSTANTIATE_TEST_SUITE_P(
    Dialog, ComboKeys,
    ::testing::Values(
        ComboKeyCase{"EscapeInTheOpenListClosesOnlyTheList", "ar", {Qt::Key_Escape}, true, false, "Arad", 2},
        ComboKeyCase{"SecondEscapeIsTheDialogs", "ar", {Qt::Key_Escape, Qt::Key_Escape}, false, false, "Arad", 2},
        ComboKeyCase{"EscapeOnAClosedListIsTheDialogs", "", {Qt::Key_Escape}, false, false, "", -1},
        ComboKeyCase{"DownOnAClosedListTakesTheFirstThenTheNext", "", {Qt::Key_Down, Qt::Key_Down}, true, false, "Arad", 2},
        ComboKeyCase{"DownStopsAtTheLast", "", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}, true, false, "Arges", 3},
        ComboKeyCase{"UpStepsBack", "", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}, true, false, "Arad", 2},
        ComboKeyCase{"UpWithNothingChosenChoosesNothing", "", {Qt::Key_Up}, true, false, "", -1},
        ComboKeyCase{"ArrowsInTheOpenListShowTheEntry", "a", {Qt::Key_Down}, true, true, "Arad", 2},
        ComboKeyCase{"ArrowsThenEnterChooseFromTheOpenList", "a", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, true, false, "Arges", 3}),
    [](const ::testing::TestParamInfo<ComboKeyCase>& param) { return std::string(param.param.name); });

// A clerk's keys on a required combo of a dialog whose Enter moves on, between two edits: keys
// go in through the window, as the window system sends them (to the open list while it is
// shown), and every key release recolours the combo as the dialog does while one types.
struct DialogKeyStep {
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    const char* typed = nullptr;  // typed text instead of a key
};

// Builds a step that types text; Key builds one that presses a key with optional modifiers.
DialogKeyStep Typed(const char* text)
{
    return {Qt::Key_unknown, Qt::NoModifier, text};
}

DialogKeyStep Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return {key, modifiers, nullptr};
}

struct DialogKeyCase {
    const char* name;
    int preset;  // the entry chosen before the combo is tabbed into; -1 none
    std::vector<DialogKeyStep> steps;
    const char* edit;
    const char* selected;  // the selected part of the combo's edit
    int selectedId;
    bool focusAfter;  // the focus ended in the edit after the combo
    const char* afterText;
    int notified;  // SelEndOk count
};

class ComboInDialog : public ::testing::TestWithParam<DialogKeyCase> {};

TEST_P(ComboInDialog, KeysWorkAsInAnyEdit)
{
    using tarvo::test::Press;
    using tarvo::test::TypeKeys;
    const DialogKeyCase& c = GetParam();
    // Animation is turned off, and Enter is set to move focus, the setting the Return cases depend
    // on.
    CDialogEx dialog(0);
    dialog.SetAnimation(false);
    dialog.SetEnterMovesFocus(true);
    auto* layout = new QVBoxLayout(&dialog);
    // SetCtrlId gives each control the id the dialog uses to find it; only the combo (1002) is
    // made required below.
    auto* before = SetCtrlId(new QLineEdit(&dialog), 1001);
    auto* combo = SetCtrlId(new CMultiColumnCombo(&dialog), 1002);
    auto* after = SetCtrlId(new QLineEdit(&dialog), 1003);
    layout->addWidget(before);
    layout->addWidget(combo);
    layout->addWidget(after);
    combo->SetColumnCount(1);
    combo->SetColumnWidths({300});
    int id = 0;
    // Six entries with ids 1 to 6 in this order, so Cluj-Napoca is 2, Dej 3, SC DEMO LEMN SRL 5
    // and Turda 6.
    for (const char* name : {"Campia Turzii", "Cluj-Napoca", "Dej", "SC CHERESTEA NORD SRL", "SC DEMO LEMN SRL", "Turda"})
        combo->AddItem(++id, name);
    dialog.AddRequired(1002);
    // A preset entry is chosen before the spy exists, so choosing it is not counted.
    if (c.preset > 0)
        combo->SelectById(c.preset);
    QSignalSpy notified(combo, &CMultiColumnCombo::SelEndOk);
    tarvo::test::ShowActive(dialog);
    before->setFocus();
    // Focus enters by Tab from the edit before the combo, the same way a user enters the field.
    Press(dialog, Qt::Key_Tab);
    ASSERT_TRUE(combo->hasFocus());

    for (const DialogKeyStep& step : c.steps) {
        if (step.typed != nullptr)
            TypeKeys(dialog, step.typed);
        else
            Press(dialog, step.key, step.modifiers);
    }
    EXPECT_EQ(combo->lineEdit()->text().toStdString(), c.edit);
    EXPECT_EQ(combo->lineEdit()->selectedText().toStdString(), c.selected);
    EXPECT_EQ(combo->GetSelectedId(), c.selectedId);
    EXPECT_EQ(after->hasFocus(), c.focusAfter);
    EXPECT_EQ(after->text().toStdString(), c.afterText);
    EXPECT_EQ(notified.count(), c.notified);
    // No key in any case may close the dialog.
    EXPECT_TRUE(dialog.isVisible());
}

// Only cases that move focus out of the combo, by Return or Tab, notify, and then once. Text typed
// after Return lands in the edit after the combo. Preset cases never leave the combo and notify
// nothing. With Shift+Tab back in, the whole text is selected, so the next typing replaces a
// leftover completion entirely.
INSTANTIATE_TEST_SUITE_P(
    Keys, ComboInDialog,
    ::testing::Values(
        DialogKeyCase{"EnterInTheOpenListChoosesAndMovesOn", -1,
                      {Typed("Cl"), Key(Qt::Key_Return), Typed("Str. Unirii nr. 1250")},
                      "Cluj-Napoca", "", 2, true, "Str. Unirii nr. 1250", 1},
        DialogKeyCase{"EnterAfterBackspaceTakesTheFirstListed", -1,
                      {Typed("Tu"), Key(Qt::Key_Backspace), Key(Qt::Key_Return)},
                      "Turda", "", 6, true, "", 1},
        DialogKeyCase{"EnterTakesTheRowArrowedTo", -1,
                      {Typed("c"), Key(Qt::Key_Down), Key(Qt::Key_Return)},
                      "Cluj-Napoca", "", 2, true, "", 1},
        DialogKeyCase{"EnterWithNothingListedMovesOn", -1,
                      {Typed("Zalau"), Key(Qt::Key_Return)},
                      "Zalau", "", -1, true, "", 1},
        DialogKeyCase{"ShiftTabBackInReplacesTheWholeText", -1,
                      {Typed("Cl"), Key(Qt::Key_Tab), Key(Qt::Key_Backtab, Qt::ShiftModifier), Typed("Tu")},
                      "Turda", "rda", 6, false, "", 1},
        DialogKeyCase{"ALeftoverCompletionIsReplacedWhole", -1,
                      {Typed("SC CHER"), Key(Qt::Key_Tab), Key(Qt::Key_Backtab, Qt::ShiftModifier),
                       Typed("SC DEMO")},
                      "SC DEMO LEMN SRL", " LEMN SRL", 5, false, "", 1},
        DialogKeyCase{"TabbingInSelectsAChosenEntry", 2, {}, "Cluj-Napoca", "Cluj-Napoca", 2, false, "", 0},
        DialogKeyCase{"CtrlAThenTypingReplaces", 2,
                      {Key(Qt::Key_End), Key(Qt::Key_A, Qt::ControlModifier), Typed("De")},
                      "Dej", "j", 3, false, "", 0},
        DialogKeyCase{"ShiftHomeSelectsBackToTheStart", 2,
                      {Key(Qt::Key_End), Key(Qt::Key_Home, Qt::ShiftModifier)},
                      "Cluj-Napoca", "Cluj-Napoca", 2, false, "", 0},
        DialogKeyCase{"ShiftRightAfterShiftHomeLetsGoFromTheStart", 2,
                      {Key(Qt::Key_End), Key(Qt::Key_Home, Qt::ShiftModifier), Key(Qt::Key_Right, Qt::ShiftModifier)},
                      "Cluj-Napoca", "luj-Napoca", 2, false, "", 0},
        DialogKeyCase{"ShiftEndSelectsToTheEnd", 2,
                      {Key(Qt::Key_Home), Key(Qt::Key_Right), Key(Qt::Key_End, Qt::ShiftModifier)},
                      "Cluj-Napoca", "luj-Napoca", 2, false, "", 0},
        DialogKeyCase{"ShiftLeftSelectsLetterByLetter", 2,
                      {Key(Qt::Key_End), Key(Qt::Key_Left, Qt::ShiftModifier), Key(Qt::Key_Left, Qt::ShiftModifier),
                       Key(Qt::Key_Left, Qt::ShiftModifier)},
                      "Cluj-Napoca", "oca", 2, false, "", 0},
        DialogKeyCase{"ShiftSelectionInTheOpenListIsKept", -1,
                      {Typed("Clu"), Key(Qt::Key_Left, Qt::ShiftModifier), Key(Qt::Key_Home, Qt::ShiftModifier)},
                      "Cluj-Napoca", "Clu", 2, false, "", 0}),
    [](const ::testing::TestParamInfo<DialogKeyCase>& param) { return std::string(param.param.name); });

// The drop-down list is as wide as its widest entry needs, its scroll bar included, and never
// narrower than its owner made it; nothing in it is cut.
TEST(ComboDropDownWidth, TheListShowsEveryEntryWhole)
{
    const std::string activity =
        "Comert cu ridicata al lemnului, materialelor de constructie si echipamentelor sanitare";
    struct Case {
        const char* what;
        std::vector<int> widths;  // empty: one column following the control
        std::vector<std::vector<std::string>> entries;
        bool widens;
    };
    // Twenty short rows plus one very long one make a list that both scrolls and must widen.
    std::vector<std::vector<std::string>> many;
    for (int i = 1; i <= 20; ++i)
        many.push_back({"Localitatea " + std::to_string(1000 + i)});
    many.push_back({"Campulung Moldovenesc - Sadova - Pojorata - Valea Putnei (Suceava)"});
    const std::vector<Case> cases = {
        {"short names keep the control's width", {}, {{"Alba"}, {"Arad"}}, false},
        {"a long activity in a column of 300", {300}, {{"Silvicultura"}, {activity}}, true},
        {"a long name in a list that scrolls", {}, many, true},
        {"two columns, the second widened", {200, 60},
         {{"Popescu Ion", "1800101010011"}, {"Ionescu-Bratianu Vasile Constantin", "2791231400123"}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* combo = new CMultiColumnCombo(&window);
        layout->addWidget(combo);
        // Fixes the window width, and with it the control width that a single-column list starts
        // from.
        window.resize(260, 80);
        const int columns = c.widths.empty() ? 1 : static_cast<int>(c.widths.size());
        combo->SetColumnCount(static_cast<unsigned>(columns));
        if (!c.widths.empty())
            combo->SetColumnWidths(c.widths);
        int id = 0;
        for (const auto& texts : c.entries)
            static_cast<ComboSink&>(*combo).AddItem(++id, texts);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        combo->showPopup();
        ASSERT_TRUE(combo->IsDropped());
        // The least width the list may take: the control's width when one column follows the
        // control, else the dropped width from the columns.
        const int own = c.widths.empty() ? combo->width() : combo->State().DroppedWidth();
        EXPECT_GE(combo->Popup().width(), own);
        // The list may be wider than that only when an entry would not fit. CutTexts must find no
        // cut text, and the list may not exceed the screen's available width.
        EXPECT_EQ(combo->Popup().width() > own, c.widens);
        EXPECT_EQ(CutTexts(*combo), std::vector<std::string>{});
        EXPECT_LE(combo->Popup().width(), combo->screen()->availableGeometry().width());
        combo->hidePopup();
    }
}

} // namespace
