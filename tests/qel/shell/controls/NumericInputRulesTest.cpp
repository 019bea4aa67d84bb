/*
 * Checks the NumericInputRules functions without any widget: each takes an EditState (the text
 * plus two positions) and one typed character and returns the new state. TypeAll folds a string of
 * keys through TypeDecimal or TypeInteger, so each case states a start, the keys and the expected
 * text. ApplyTypedChar, the plain edit underneath, is tested on its own at the end.
 */
#include "qel/shell/controls/NumericInputRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using NumericInputRules::EditState;

// '\b' in the key strings stands for this value, so cases can spell a backspace inline.
constexpr char32_t kBack = NumericInputRules::kBackspace;

// Types each character of keys ('\b' for backspace) into a field that starts as given.
EditState TypeAll(EditState state, const std::u32string& keys, bool decimal, int min = -1, int max = -1)
{
    for (char32_t key : keys) {
        const char32_t ch = key == U'\b' ? kBack : key;
        state = decimal ? NumericInputRules::TypeDecimal(state, ch) : NumericInputRules::TypeInteger(state, ch, min, max);
    }
    return state;
}

// Builds a state with both positions at the caret, that is, an empty selection.
EditState Caret(const std::string& text, int at)
{
    return {text, at, at};
}

EditState AtEnd(const std::string& text)
{
    return Caret(text, static_cast<int>(text.size()));
}

TEST(NumericInputRulesTest, DecimalTyping)
{
    struct Case {
        const char* name;
        EditState start;
        std::u32string keys;
        std::string expected;
    };
    // States in braces give the two positions apart: {"1234", 2, 4} selects "34", which a comma
    // replaces, leaving "12."; {"1.23", 1, 2} selects the point, and neither a comma nor a point
    // may replace it.
    const Case cases[] = {
        {"two decimals at most", AtEnd(""), U"1.234", "1.23"},
        {"one point only", AtEnd(""), U"1.2.3", "1.23"},
        {"minus after digits is undone", AtEnd("12"), U"-", "12"},
        {"minus before digits stays", Caret("12", 0), U"-", "-12"},
        {"a second leading minus is undone", Caret("-12", 0), U"-", "-12"},
        {"letters are ignored", AtEnd(""), U"1a5", "15"},
        {"the decimal comma is the point", AtEnd(""), U"12,5", "12.5"},
        {"a comma after the point is ignored", AtEnd(""), U"1.2,5", "1.25"},
        {"a point after the comma is ignored", AtEnd(""), U"1,2.5", "1.25"},
        {"two decimals after the comma", AtEnd(""), U"1234,567", "1234.56"},
        {"a comma replacing the point is refused", {"1.23", 1, 2}, U",", "1.23"},
        {"a comma replacing digits takes their place", {"1234", 2, 4}, U",", "12."},
        {"clipboard shortcuts do nothing", AtEnd("7"), U"\x03\x16\x18", "7"},
        {"backspace passes", AtEnd("1.25"), U"\b\b", "1."},
        {"digits before the point are free", Caret("12.34", 2), U"5", "125.34"},
        {"a third decimal inside is undone", Caret("1.23", 2), U"9", "1.23"},
        {"a selection is replaced", {"1.23", 0, 4}, U"5", "5"},
        {"a point replacing the point is refused", {"1.23", 1, 2}, U".", "1.23"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TypeAll(c.start, c.keys, true).text, c.expected);
    }
}

TEST(NumericInputRulesTest, RefusedResultRestoresTheSelection)
{
    const EditState start{"1.23", 3, 3};
    // The whole state is compared, so a refused third decimal must give back both positions as
    // well as the text.
    EXPECT_EQ(NumericInputRules::TypeDecimal(start, U'4'), start);
}

TEST(NumericInputRulesTest, IntegerTyping)
{
    struct Case {
        const char* name;
        EditState start;
        std::u32string keys;
        int min;
        int max;
        std::string expected;
    };
    // A bound of -1 means no bound, and one -1 is enough to drop the range. Worked: with 1..12,
    // "1" is kept and the 3 of "13" refused; with 1..3000, a backspace on "3001" is refused
    // because the value before the key is already out of range.
    const Case cases[] = {
        {"month refuses a leading zero", AtEnd(""), U"0", 1, 12, ""},
        {"month refuses 13", AtEnd(""), U"13", 1, 12, "1"},
        {"month takes 12", AtEnd(""), U"12", 1, 12, "12"},
        {"year refuses 3001", AtEnd(""), U"3001", 1, 3000, "300"},
        {"a selected text is replaced whatever the range", {"300", 0, 3}, U"5", 1, 3000, "5"},
        {"appended at the end even with the caret in front", Caret("2", 0), U"9", 1, 12, "2"},
        {"backspace is judged by the current value", AtEnd("3001"), U"\b", 1, 3000, "3001"},
        {"backspace inside the range", AtEnd("12"), U"\b", 1, 12, "1"},
        {"point and comma never", AtEnd("1"), U".,", 1, 12, "1"},
        {"no range: any digits", AtEnd(""), U"123456789", -1, -1, "123456789"},
        {"no range: minus ignored", AtEnd("5"), U"-a", -1, -1, "5"},
        {"one bound alone is no range", AtEnd(""), U"99", 1, -1, "99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TypeAll(c.start, c.keys, false, c.min, c.max).text, c.expected);
    }
}

TEST(NumericInputRulesTest, EditProcessing)
{
    // Backspace with the caret at 0 has nothing to remove and returns the state unchanged.
    EXPECT_EQ(NumericInputRules::ApplyTypedChar(Caret("abc", 0), kBack), Caret("abc", 0));
    EXPECT_EQ(NumericInputRules::ApplyTypedChar(Caret("a\xC8\x99" "b", 3), kBack), Caret("ab", 1));
    // The positions 3 and 1 come in reverse order; the selected "bc" is still replaced by "x" and
    // the caret lands after it, at 2.
    EXPECT_EQ(NumericInputRules::ApplyTypedChar(EditState{"abcd", 3, 1}, U'x'), Caret("axd", 2));
}

} // namespace
