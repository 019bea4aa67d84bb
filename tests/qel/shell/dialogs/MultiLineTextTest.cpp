#include "qel/shell/dialogs/MultiLineText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// The lines a text field shows of a text: U+2028 breaks a line as a paragraph break does.
std::string Lines(std::string_view text)
{
    std::string lines;
    for (std::size_t at = 0; at < text.size();) {
        if (text.substr(at).starts_with(kLs)) {
            lines += '\n';
            at += kLs.size();
        } else {
            lines += text[at++];
        }
    }
    return lines;
}

// A text with its breaks and separators spelled out, for a failure message.
std::string Spelled(std::string_view text)
{
    std::string spelled;
    for (std::size_t at = 0; at < text.size();) {
        if (text.substr(at).starts_with(kLs)) {
            spelled += "<LS>";
            at += kLs.size();
        } else if (text.substr(at).starts_with(kPs)) {
            spelled += "<PS>";
            at += kPs.size();
        } else {
            const char c = text[at++];
            spelled += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : std::string(1, c);
        }
    }
    return spelled;
}

// The positions in a UTF-8 text where a character starts, and its end.
std::vector<std::size_t> CharacterStarts(std::string_view text)
{
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at < text.size(); ++at)
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80)
            starts.push_back(at);
    starts.push_back(text.size());
    return starts;
}

std::size_t CommonPrefix(std::string_view a, std::string_view b)
{
    return static_cast<std::size_t>(std::ranges::mismatch(a, b).in1 - a.begin());
}

std::size_t CommonSuffix(std::string_view a, std::string_view b)
{
    return static_cast<std::size_t>(std::ranges::mismatch(a.rbegin(), a.rend(), b.rbegin(), b.rend()).in1 - a.rbegin());
}

// An edit of the shown text: the bytes [at, at + removed) replaced by `typed`.
struct Edit {
    std::size_t at = 0;
    std::size_t removed = 0;
    std::string typed;
};

const std::string kTypedPieces[] = {"x", "ț", "\n", kLs};

// Edits of a shown text: a letter or a break typed at each place, each character deleted, and
// a few random replacements of several characters.
std::vector<Edit> EditsOf(std::string_view shown, std::mt19937& random)
{
    const auto pick = [&random](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    const std::vector<std::size_t> starts = CharacterStarts(shown);
    const std::size_t characters = starts.size() - 1;
    std::vector<Edit> edits;
    for (std::size_t i = 0; i <= characters; ++i) {
        for (const std::string& typed : kTypedPieces)
            edits.push_back({starts[i], 0, typed});
        if (i < characters)
            edits.push_back({starts[i], starts[i + 1] - starts[i], ""});
    }
    for (int n = 0; n < 3; ++n) {
        const std::size_t first = pick(characters + 1);
        const std::size_t last = first + pick(characters - first + 1);
        std::string typed;
        for (std::size_t pieces = 1 + pick(3); pieces > 0; --pieces)
            typed += kTypedPieces[pick(std::size(kTypedPieces))];
        edits.push_back({starts[first], starts[last] - starts[first], typed});
    }
    return edits;
}

// What is wrong with the text saved for what the field holds; empty when nothing is.
std::string FaultOf(const MultiLineText& text, const std::string& held)
{
    const std::string& stored = text.Stored();
    const std::string& shown = text.Shown();
    const std::string saved = text.Saved(held);
    const std::string reloaded = MultiLineText(saved).Shown();
    const std::string what = Spelled(stored) + " held as " + Spelled(held) + " saved as " + Spelled(saved);
    if (Lines(reloaded) != Lines(held))
        return what + ", which shows " + Spelled(reloaded);

    // The whole characters the field still holds as shown before and after the changed stretch
    // (an edit next to a like character counts as made on either side of it) are saved with the
    // stored bytes they were shown for.
    const std::vector<std::size_t> starts = CharacterStarts(shown);
    const std::size_t same = CommonPrefix(held, shown);
    const std::size_t sameBefore = *std::ranges::prev(std::ranges::upper_bound(starts, same));
    const std::size_t sameAfterFrom = shown.size() - std::min(CommonSuffix(held, shown),
                                                              std::min(held.size(), shown.size()) - same);
    const std::size_t sameAfter = shown.size() - *std::ranges::lower_bound(starts, sameAfterFrom);
    const std::size_t keptBefore = MultiLineText(stored.substr(0, CommonPrefix(saved, stored))).Shown().size();
    const std::size_t keptAfter =
        MultiLineText(stored.substr(stored.size() - CommonSuffix(saved, stored))).Shown().size();
    if (keptBefore < sameBefore || keptAfter < sameAfter)
        return what + ", which rewrote stored bytes outside the change";
    return {};
}

// Generated stored texts of line breaks in every form, separators and letters, left as shown or
// edited (EditsOf). An untouched text is saved byte for byte; whatever the edit, the saved text
// shows the lines the field held and keeps the stored bytes around the change as stored.
TEST(MultiLineText, AnyEditIsSavedAsTheFieldHeldIt)
{
    const std::string storedPieces[] = {"\r", "\r\n", "\n", kLs, kPs, "a", "B", "ă", "ș", "ț"};
    std::mt19937 random(20240611);
    std::size_t edits = 0;
    std::vector<std::string> faults;
    for (int n = 0; n < 3000; ++n) {
        std::string stored;
        for (std::size_t pieces = random() % 9; pieces > 0; --pieces)
            stored += storedPieces[random() % std::size(storedPieces)];
        const MultiLineText text(stored);
        if (text.Saved(text.Shown()) != stored)
            faults.push_back("untouched " + Spelled(stored) + " saved as " + Spelled(text.Saved(text.Shown())));
        for (const Edit& edit : EditsOf(text.Shown(), random)) {
            ++edits;
            const std::string& shown = text.Shown();
            const std::string held = shown.substr(0, edit.at) + edit.typed + shown.substr(edit.at + edit.removed);
            if (std::string fault = FaultOf(text, held); !fault.empty())
                faults.push_back(std::move(fault));
        }
    }
    std::string firstFaults;
    for (std::size_t i = 0; i < std::min<std::size_t>(faults.size(), 5); ++i)
        firstFaults += "\n" + faults[i];
    EXPECT_TRUE(faults.empty()) << faults.size() << " of " << edits << " edits saved wrongly, the first:"
                                << firstFaults;
}

}  // namespace
