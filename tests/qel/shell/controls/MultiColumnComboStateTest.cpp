/*
 * Exercises MultiColumnComboState, the combo's logic without a widget, along with TextFold's
 * folding of UTF-8 letters. ComboDriver stands in for the edit control: each typed character is
 * first offered to OnKeyDown, then applied to the edit text and selection. The new text is handed
 * to OnEditChange, which filters the list and completes the text. Tests read the filtered list,
 * the edit text and its selected tail, the selected id, the dropped flag and the colours, and
 * check what OnKillFocus and Enter report. The layout and sort tests call the state's width and
 * ordering methods directly.
 */
#include "qel/shell/controls/MultiColumnComboState.h"
#include "qel/shell/controls/TextFold.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Plays the edit control: typed keys replace the selection, backspace removes it (or the
// character before the caret), and each change goes through the combo's type-ahead.
class ComboDriver {
public:
    MultiColumnComboState combo;

    void Type(const std::string& keys)
    {
        for (char ch : keys) {
            if (ch == '\b') {
                // Every typed key must leave OnKeyDown returning false; in these tests only Enter
                // returns true, to move on.
                EXPECT_FALSE(combo.OnKeyDown(ComboKey::Backspace));
                Replace(std::string(), true);
            } else {
                EXPECT_FALSE(combo.OnKeyDown(ComboKey::Other));
                Replace(std::string(1, ch), false);
            }
        }
    }

    [[nodiscard]] std::vector<std::string> Listed() const
    {
        std::vector<std::string> texts;
        for (int p = 0; p < combo.GetCount(); ++p)
            texts.push_back(combo.ListText(p));
        return texts;
    }

    // The selected range of the edit, taken as byte offsets into EditText; after a completion it
    // is the completed tail.
    [[nodiscard]] std::string SelectedPart() const
    {
        return combo.EditText().substr(static_cast<std::size_t>(combo.EditSelStart()),
                                       static_cast<std::size_t>(combo.EditSelEnd() - combo.EditSelStart()));
    }

private:
    void Replace(const std::string& with, bool backspace)
    {
        std::string text = combo.EditText();
        int start = combo.EditSelStart();
        const int end = combo.EditSelEnd();
        // Backspace with an empty selection removes the character before the caret; with a
        // selection it removes just the selection. A typed character replaces the selection.
        if (backspace && start == end && start > 0)
            --start;
        text.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start), with);
        combo.OnEditChange(text);
    }
};

using Texts = std::vector<std::string>;

class MultiColumnComboStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        d.combo.SetColors(kRequiredEmptyColor, kRequiredFilledColor);
        // One column 200 wide and three entries with ids 1 to 3. "Arad" and "Arges" share the
        // prefix most tests type.
        d.combo.SetColumnCount(1, 200);
        d.combo.AddItem(1, {"Alba"});
        d.combo.AddItem(2, {"Arad"});
        d.combo.AddItem(3, {"Arges"});
    }
    ComboDriver d;
};

TEST_F(MultiColumnComboStateTest, TypeAheadFiltersAndCompletes)
{
    // Matching ignores case: "ar" keeps Arad and Arges. The edit is completed to the first of them
    // with the added "ad" selected, and the list drops.
    d.Type("ar");
    EXPECT_EQ(d.Listed(), (Texts{"Arad", "Arges"}));
    EXPECT_EQ(d.combo.EditText(), "Arad");
    EXPECT_EQ(d.SelectedPart(), "ad");
    EXPECT_EQ(d.combo.GetSelectedId(), 2);
    EXPECT_TRUE(d.combo.IsDropped());

    // Backspace deletes the selected completion, leaving "Ar" with nothing selected. The list
    // stays filtered, but no completion is made until the next ordinary key.
    d.Type("\b");
    EXPECT_EQ(d.combo.EditText(), "Ar");
    EXPECT_EQ(d.Listed(), (Texts{"Arad", "Arges"}));
    EXPECT_EQ(d.combo.GetCurSel(), -1);
    EXPECT_FALSE(d.combo.IsFilled());

    d.Type("g");  // completion comes back with the next ordinary key
    EXPECT_EQ(d.combo.EditText(), "Arges");
    EXPECT_EQ(d.SelectedPart(), "es");
}

TEST_F(MultiColumnComboStateTest, NoMatchLeavesNothingSelectedButStillNotifies)
{
    d.Type("x");
    EXPECT_EQ(d.combo.GetCount(), 0);
    EXPECT_EQ(d.combo.GetSelectedId(), -1);
    EXPECT_EQ(d.combo.EditText(), "x");
    EXPECT_EQ(d.combo.EditBackground(), kRequiredEmptyColor);
    // OnKillFocus returns true when the owner is to be notified, here even though no entry is
    // chosen.
    EXPECT_TRUE(d.combo.OnKillFocus());
}

TEST_F(MultiColumnComboStateTest, EscapeSuppressesOneNotification)
{
    EXPECT_FALSE(d.combo.OnKeyDown(ComboKey::Escape));
    // Escape makes the next focus loss report nothing. Any other key before the focus loss clears
    // that, so the notice comes back.
    EXPECT_FALSE(d.combo.OnKillFocus());
    EXPECT_FALSE(d.combo.OnKeyDown(ComboKey::Other));
    EXPECT_TRUE(d.combo.OnKillFocus());
}

TEST_F(MultiColumnComboStateTest, EnterPicksTheFirstListedStringAndMovesOn)
{
    d.Type("ar\b");
    ASSERT_EQ(d.combo.GetCurSel(), -1);
    // With nothing selected, Enter takes the first listed entry, Arad (id 2), colours the edit as
    // filled and returns true to move on.
    EXPECT_TRUE(d.combo.OnKeyDown(ComboKey::Enter));
    EXPECT_EQ(d.combo.GetSelectedId(), 2);
    EXPECT_EQ(d.combo.EditBackground(), kRequiredFilledColor);
    // With an empty edit Enter only moves on.
    d.combo.SelectIndex(-1);
    EXPECT_TRUE(d.combo.OnKeyDown(ComboKey::Enter));
    EXPECT_EQ(d.combo.GetCurSel(), -1);
}

TEST_F(MultiColumnComboStateTest, FocusLossSelectsByPrefixWhenNothingIsSelected)
{
    d.Type("ar\b");
    // On focus loss with "Ar" and no selection, the state picks the first entry with that prefix,
    // shows its full text and closes the list.
    EXPECT_TRUE(d.combo.OnKillFocus());
    EXPECT_EQ(d.combo.GetSelectedId(), 2);
    EXPECT_EQ(d.combo.EditText(), "Arad");
    EXPECT_FALSE(d.combo.IsDropped());
}

TEST_F(MultiColumnComboStateTest, TypedTextAloneDoesNotFillARequiredCombo)
{
    d.Type("zz");
    EXPECT_FALSE(d.combo.EditText().empty());
    // Only a chosen entry fills the combo; text that matches nothing leaves it unfilled.
    EXPECT_FALSE(d.combo.IsFilled());
    d.combo.SelectById(3);
    EXPECT_TRUE(d.combo.IsFilled());
}

TEST_F(MultiColumnComboStateTest, SelectByIdFindsEntriesTheTypeAheadFilteredOut)
{
    d.Type("arg");
    ASSERT_EQ(d.Listed(), (Texts{"Arges"}));
    // SelectById searches every entry, not only the filtered ones, and returns the index it chose.
    // It also lifts the filter, so the count is back to 3.
    EXPECT_EQ(d.combo.SelectById(1), 0);
    EXPECT_EQ(d.combo.GetSelectedId(), 1);
    EXPECT_EQ(d.combo.EditText(), "Alba");
    EXPECT_EQ(d.combo.GetCount(), 3);

    EXPECT_EQ(d.combo.SelectById(99), -1);  // unknown: the selection stays
    EXPECT_EQ(d.combo.GetSelectedId(), 1);

    d.Type("\b\b\b\bar\b");
    // For an unknown id SetSelectionById answers 3 here, where SelectById answers -1.
    EXPECT_EQ(d.combo.SetSelectionById(1), 0);
    EXPECT_EQ(d.combo.GetSelectedId(), 1);
    EXPECT_EQ(d.combo.SetSelectionById(99), 3);
}

TEST(MultiColumnComboJoinTest, TwoTextsJoinOnFocusLossAndSelectById)
{
    ComboDriver d;
    d.combo.SetColumnCount(3, 200);
    d.combo.AddItem(5, {"Popescu", "Ion", "Cluj"});
    d.combo.AddItem(6, {"Ionescu"});
    EXPECT_EQ(d.combo.SelectById(5), 0);
    // The edit shows the first two texts of an entry joined by " | ", and the third text is not
    // shown. An entry with one text shows just that text.
    EXPECT_EQ(d.combo.EditText(), "Popescu | Ion");
    EXPECT_EQ(d.combo.SelectById(6), 1);
    EXPECT_EQ(d.combo.EditText(), "Ionescu");

    d.combo.SelectIndex(-1);
    d.Type("pop");
    // Type-ahead completes on the first text only; the joined form comes back when focus is lost.
    EXPECT_EQ(d.combo.EditText(), "Popescu");
    EXPECT_TRUE(d.combo.OnKillFocus());
    EXPECT_EQ(d.combo.EditText(), "Popescu | Ion");
}

TEST(MultiColumnComboLayoutTest, ColumnWidthsAndSpans)
{
    MultiColumnComboState combo;
    combo.SetColumnCount(3, 150);
    // With three columns of 150 the dropped width is 300. Once SetColumnWidths accepts new widths
    // (returns 1), it becomes 460, which is 20 more than their sum of 440.
    EXPECT_EQ(combo.DroppedWidth(), 300);
    EXPECT_EQ(combo.SetColumnWidths({300, 80, 60}), 1);
    EXPECT_EQ(combo.DroppedWidth(), 460);

    combo.SetColumnWidths({100, 0, 50});
    // The zero-width middle column gets no span, so the second span is column 2. Only spans after
    // the first have a separator, and the last span's text ends 16 pixels short to leave room for
    // the scroll bar.
    const std::vector<ComboColumnSpan> spans = combo.LayoutColumns(0, 1000, 16);
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(spans[0].textLeft, 3);
    EXPECT_EQ(spans[0].textRight, 102);
    EXPECT_EQ(spans[0].separatorX, -1);
    EXPECT_EQ(spans[1].column, 2);
    EXPECT_EQ(spans[1].separatorX, 107);
    EXPECT_EQ(spans[1].textLeft, 113);
    EXPECT_EQ(spans[1].textRight, 162 - 16);  // the last drawn column gives room to the scroll bar

    MultiColumnComboState single;
    single.SetColumnCount(1, 150);
    EXPECT_EQ(single.DroppedWidth(), -1);
    EXPECT_EQ(single.ColumnWidths(), (std::vector<unsigned>{150}));
}

// Columns widen to their widest text (the last one also makes room for a scroll bar), hidden
// columns stay hidden, and the list is never narrower than its owner made it.
TEST(MultiColumnComboLayoutTest, ColumnsWidenToTheirWidestText)
{
    struct Case {
        const char* what;
        std::vector<int> widths;  // empty: one column following a control 200 pixels wide
        std::vector<int> widest;
        int scrollBar;
        std::vector<int> drawn;
        int listWidth;  // with list frames of 1 pixel
    };
    const std::vector<Case> cases = {
        {"texts fit", {300}, {120}, 0, {300}, 304},
        {"a long name widens the one column", {300}, {420}, 0, {423}, 427},
        {"and the scroll bar beside it", {300}, {420}, 16, {439}, 459},
        {"only the column that needs it", {300, 80}, {250, 140}, 0, {300, 143}, 457},
        {"the last drawn column takes the scroll bar", {100, 60, 0}, {90, 70, 500}, 16, {100, 89, 0}, 229},
        {"following the control", {}, {150}, 0, {180}, 200},
        {"following the control, widened", {}, {260}, 0, {263}, 267},
    };
    for (const Case& c : cases) {
        MultiColumnComboState combo;
        // An empty widths list means one column sized only by SetColumnCount's width, as for the
        // control's edit field.
        if (c.widths.empty()) {
            combo.SetColumnCount(1, 180);  // the control's edit field
        } else {
            combo.SetColumnCount(static_cast<unsigned>(c.widths.size()), 200);
            ASSERT_EQ(combo.SetColumnWidths(c.widths), 1) << c.what;
        }
        combo.SetContentWidths(c.widest, c.scrollBar);
        std::vector<int> drawn;
        for (std::size_t col = 0; col < combo.GetColumnCount(); ++col)
            drawn.push_back(combo.DrawnWidth(col));
        EXPECT_EQ(drawn, c.drawn) << c.what;
        // The list is never narrower than the 200 given here. The widened single column is 4 wider
        // than its drawn width (423 against 427), and 20 wider with a 16-pixel scroll bar (439
        // against 459).
        EXPECT_EQ(combo.ListWidth(200, 1), c.listWidth) << c.what;
        // Inside a list of that width every shown column holds its widest text whole.
        const int right = c.listWidth - 2 - c.scrollBar;
        // The right edge is the list width less both one-pixel frames and the scroll bar.
        for (const ComboColumnSpan& span : combo.LayoutColumns(0, right, c.scrollBar))
            EXPECT_GE(span.textRight - span.textLeft, c.widest[static_cast<std::size_t>(span.column)])
                << c.what << " column " << span.column;
    }
}

TEST(MultiColumnComboSortTest, SortStyleListsByTextAndKeepsIds)
{
    MultiColumnComboState combo;
    // A sorted combo inserts each entry at its place by text, and AddItem returns that place; ids
    // stay with their entries.
    combo.SetSorted(true);
    combo.AddItem(1, {"mures"});
    EXPECT_EQ(combo.AddItem(2, {"Bihor"}), 0);
    EXPECT_EQ(combo.AddItem(3, {"Cluj"}), 1);
    EXPECT_EQ(combo.GetItemId(0), 2);
    EXPECT_EQ(combo.GetItemId(2), 1);
    EXPECT_EQ(combo.GetItemId(3), -1);
    combo.SelectById(1);
    // Inserting "Alba" ahead of the selected entry pushes that entry to index 3, and the selection
    // follows it.
    combo.AddItem(4, {"Alba"});
    EXPECT_EQ(combo.GetCurSel(), 3);  // the selection follows its string
    EXPECT_EQ(combo.GetSelectedId(), 1);
}

TEST(TextFoldTest, RomanianLettersFold)
{
    EXPECT_TRUE(TextFold::StartsWithNoCase("\xC8\x98tefan", "\xC8\x99te"));        // Ș / ș
    EXPECT_TRUE(TextFold::StartsWithNoCase("\xC3\x8Enalt", "\xC3\xAEn"));          // Î / î
    EXPECT_TRUE(TextFold::StartsWithNoCase("\xC4\x82rad", "\xC4\x83"));            // Ă / ă
    EXPECT_FALSE(TextFold::StartsWithNoCase("Arad", "\xC4\x83"));
    // Offsets count bytes. The first letter takes two bytes, so code point 2 (counting from 0)
    // starts at byte 3, and the two-letter text is two code points in three bytes.
    EXPECT_EQ(TextFold::ByteOffsetOfCodePoint("\xC8\x98tefan", 2), 3);
    EXPECT_EQ(TextFold::CodePointCount("\xC8\x98t"), 2);
}

} // namespace
