#include "qel/shell/dialogs/MultiLineText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kLs = "\xE2\x80\xA8";    // U+2028 LINE SEPARATOR
const std::string kPs = "\xE2\x80\xA9";    // U+2029 PARAGRAPH SEPARATOR
const std::string kNbsp = "\xC2\xA0";       // no-break space
const std::string kFdd0 = "\xEF\xB7\x90";  // a non-character that a text document breaks at

// What the field is given of a stored text, the line-break form that an edit of it takes, and
// the stored text saved back byte for byte when the field holds what it was given.
TEST(MultiLineText, ShowsEachBreakAsANewLineAndSavesTheUntouchedTextAsStored)
{
    const struct Case {
        const char* what;
        std::string stored;
        std::string shown;
        std::string lineBreak;
    } cases[] = {
        {"empty", "", "", "\n"},
        {"one line", "Str. Padurii nr. 10, Gura Humorului", "Str. Padurii nr. 10, Gura Humorului", "\n"},
        {"CR LF", "Str. Padurii nr. 10\r\nGura Humorului", "Str. Padurii nr. 10\nGura Humorului", "\r\n"},
        {"lone CR", "Str. Padurii nr. 10\rGura Humorului", "Str. Padurii nr. 10\nGura Humorului", "\r"},
        {"LF", "Str. Padurii nr. 10\nGura Humorului", "Str. Padurii nr. 10\nGura Humorului", "\n"},
        {"line separator stays in its line", "Str. Padurii" + kLs + "Frasin", "Str. Padurii" + kLs + "Frasin", kLs},
        {"paragraph separator", "Str. Padurii" + kPs + "Frasin", "Str. Padurii\nFrasin", kPs},
        {"a non-character the document breaks at", "a" + kFdd0 + "b", "a\nb", "\n"},
        {"trailing and leading breaks", "\r\nStr. Padurii\r\n", "\nStr. Padurii\n", "\r\n"},
        {"CR before CR LF is two breaks", "a\r\r\nb", "a\n\nb", "\r"},
        {"LF before CR is two breaks", "a\n\rb", "a\n\nb", "\n"},
        {"mixed: the most used", "1\n2\r\n3\r\n4", "1\n2\n3\n4", "\r\n"},
        {"mixed, as often: the first", "1\r2\n3", "1\n2\n3", "\r"},
        {"controls, no-break space, Romanian letters",
         "\tŞtefăneşti\v\f\x01\x1b\x1f" + kNbsp + "\xC2\x85", "\tŞtefăneşti\v\f\x01\x1b\x1f" + kNbsp + "\xC2\x85", "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MultiLineText text(c.stored);
        EXPECT_EQ(text.Shown(), c.shown);
        EXPECT_EQ(text.LineBreak(), c.lineBreak);
        EXPECT_EQ(text.Saved(text.Shown()), c.stored);
    }
}

// An edited text: the stored bytes before and after the changed stretch are kept, each break
// in its own form; every break in the stretch takes the text's form.
TEST(MultiLineText, AnEditedTextKeepsItsLineBreakForm)
{
    const struct Case {
        const char* what;
        std::string stored;
        std::string held;
        std::string saved;
    } cases[] = {
        {"a line added to CR LF", "Str. Padurii nr. 10\r\nGura Humorului",
         "Str. Padurii nr. 10\nGura Humorului\nSuceava", "Str. Padurii nr. 10\r\nGura Humorului\r\nSuceava"},
        {"a line typed in", "Str. Padurii nr. 10\r\nGura Humorului", "Str. Padurii nr. 12\nGura Humorului",
         "Str. Padurii nr. 12\r\nGura Humorului"},
        {"a break removed", "Str. Padurii\r\nFrasin", "Str. PaduriiFrasin", "Str. PaduriiFrasin"},
        {"everything replaced", "a\r\nb", "x\ny", "x\r\ny"},
        {"lone CR", "a\rb", "a\nb\nc", "a\rb\rc"},
        {"line separator", "a" + kLs + "b", "a" + kLs + "b\nc", "a" + kLs + "b" + kLs + "c"},
        {"paragraph separator", "a" + kPs + "b", "a\nb\nc", "a" + kPs + "b" + kPs + "c"},
        {"a new text", "", "Str. Padurii\nFrasin" + kLs + "Suceava", "Str. Padurii\nFrasin\nSuceava"},
        {"a text of one line", "Str. Padurii", "Str. Padurii\nFrasin", "Str. Padurii\nFrasin"},
        {"mixed, edited at the end", "1\r\n2\n3\r\n4", "1\n2\n3\n4 bis", "1\r\n2\n3\r\n4 bis"},
        {"mixed, a break inside the changed stretch", "1\r\n2\n3\r\n4", "1\n2b\nc3\n4", "1\r\n2b\r\nc3\r\n4"},
        {"no-break space outside the change", "nr." + kNbsp + "10\r\nFrasin", "nr." + kNbsp + "10\nFrasin!",
         "nr." + kNbsp + "10\r\nFrasin!"},
        // U+2028 typed where a letter of the same first bytes stood (U+202F): the whole letter
        // is in the changed stretch, so the break is recognised.
        {"break for a letter of the same first bytes", "a\xE2\x80\xAF" "b\r\nc", "a" + kLs + "b\nc", "a\r\nb\r\nc"},
        // ... and where one of the same last bytes stood (U+1028).
        {"break for a letter of the same last bytes", "a\xE1\x80\xA8" "b\r\nc", "a" + kLs + "b\nc", "a\r\nb\r\nc"},
        {"a Romanian letter for another", "Str. Mărului\r\nFrasin", "Str. Măriei\nFrasin",
         "Str. Măriei\r\nFrasin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MultiLineText(c.stored).Saved(c.held), c.saved);
    }
}

}  // namespace
