/*
 * Drives the CNumericEdit and CRangedNumericEdit widgets with real key events from QTest and
 * checks the text they keep. Each test shows the widget first, then types, and compares text(),
 * and once the caret, with what the input rules allow.
 */
#include "qel/shell/controls/NumericEdit.h"
#include "qel/shell/controls/RangedNumericEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(NumericEditTest, FiltersTypedCharacters)
{
    CNumericEdit edit;
    edit.show();
    // The letter is dropped, the comma after the point is ignored and the 4 would be a third
    // decimal, so "1.23" remains.
    QTest::keyClicks(&edit, "1.2a,34");
    EXPECT_EQ(edit.text(), "1.23");
    edit.setText("12");
    // A minus after the digits is refused; only at the start, after Home, is it taken.
    QTest::keyClick(&edit, Qt::Key_Minus);
    EXPECT_EQ(edit.text(), "12");
    QTest::keyClick(&edit, Qt::Key_Home);
    QTest::keyClick(&edit, Qt::Key_Minus);
    EXPECT_EQ(edit.text(), "-12");
    QTest::keyClick(&edit, Qt::Key_Backspace);  // at position 1: removes the minus
    EXPECT_EQ(edit.text(), "12");
}

TEST(NumericEditTest, TypedDecimalCommaIsThePoint)
{
    struct Case {
        const char* typed;
        const char* expected;
    };
    const Case cases[] = {
        {"12,5", "12.5"},
        {"1234,567", "1234.56"},
        {"-0,75", "-0.75"},
        {"3,1,4", "3.14"},
        {"2.5,0", "2.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CNumericEdit edit;
        edit.show();
        QTest::keyClicks(&edit, c.typed);
        EXPECT_EQ(edit.text(), c.expected);
        // Mode 0 makes the ranged edit follow the same decimal rules, so both widgets must give
        // the same text for each case.
        CRangedNumericEdit decimal;
        decimal.SetMode(0);
        decimal.show();
        QTest::keyClicks(&decimal, c.typed);
        EXPECT_EQ(decimal.text(), c.expected);
    }
}

TEST(NumericEditTest, RefusedCharacterKeepsCaret)
{
    CNumericEdit edit;
    edit.show();
    edit.setText("1.23");
    edit.setCursorPosition(2);
    // Caret 2 is just after the point, so a 9 there would give three decimals; the refusal leaves
    // both text and caret as they were.
    QTest::keyClick(&edit, Qt::Key_9);
    EXPECT_EQ(edit.text(), "1.23");
    EXPECT_EQ(edit.cursorPosition(), 2);
}

TEST(NumericEditTest, PasteFromTheMenuIsNotFilteredButCtrlVIsDropped)
{
    CNumericEdit edit;
    edit.show();
    QApplication::clipboard()->setText("abc");
    // Ctrl+V through the keys is dropped, while paste() puts the clipboard text in without
    // filtering.
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), "");
    edit.paste();  // what the context menu's Paste does
    EXPECT_EQ(edit.text(), "abc");
}

TEST(RangedNumericEditTest, YearRangeAndSelection)
{
    CRangedNumericEdit edit;
    edit.SetRange(1, 3000);
    edit.show();
    // The final 1 would make 3001, above the 3000 bound, so it is refused and "300" stays.
    QTest::keyClicks(&edit, "3001");
    EXPECT_EQ(edit.text(), "300");
    edit.selectAll();
    QTest::keyClicks(&edit, "9");
    EXPECT_EQ(edit.text(), "9");
    // In integer mode the point, comma, minus and letters are all refused.
    QTest::keyClicks(&edit, ".,-x");
    EXPECT_EQ(edit.text(), "9");
}

TEST(RangedNumericEditTest, DecimalModeUsesTheDecimalRules)
{
    CRangedNumericEdit edit;
    edit.SetMode(0);
    edit.show();
    QTest::keyClicks(&edit, "-4.567");
    EXPECT_EQ(edit.text(), "-4.56");
}

} // namespace
