// The document reader against the literal rules (fuzz/xml/LiteralParser): the same result code,
// tree, encoding, tag count and diagnostic reports for every seed-corpus input and for a fixed
// series of generated documents, with and without trimming of element texts.
#include "common/xml/XmlDiagnostics.h"
#include "common/xml/XmlDocument.h"
#include "fuzz/xml/LiteralParser.h"
#include "tests/common/xml/XmlTestDump.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

// What differs between the two readers for one text; empty when nothing does. `result` is the
// document reader's result code.
std::string Difference(const std::string& text, bool trim, int& result)
{
    std::vector<std::string> reports;
    // The handler captures reports only for the document reader's parse, and it is restored before
    // the literal parse runs.
    const auto previous = SetXmlDiagnosticHandler([&](const std::string& r) { reports.push_back(r); });
    CXmlDocument document(trim);
    document.SetXml(text);
    result = document.Parse();
    SetXmlDiagnosticHandler(previous);

    const LiteralParse literal = ParseLiterally(text, trim);
    // The checks run in a fixed order, and only the first difference found is returned, so a
    // differing result hides any tree difference.
    if (result != literal.result)
        return "result " + std::to_string(result) + " != " + std::to_string(literal.result);
    const std::string tree = Dump(document.GetRoot());
    const std::string literalTree = Dump(literal.root.get());
    if (tree != literalTree)
        return "tree " + tree + " != " + literalTree;
    if (document.GetTagCount() != literal.tags)
        return "tag count " + std::to_string(document.GetTagCount()) + " != " + std::to_string(literal.tags);
    if (reports != literal.reports)
        return "reports";
    // The encoding is compared only when the literal parse produced a root, so failures before a
    // root are not compared on it.
    if (literal.root && document.GetEncoding() != literal.encoding)
        return "encoding " + document.GetEncoding() + " != " + literal.encoding;
    return {};
}

// Small documents built from the shapes the reader's rules care about: names that are prefixes
// of each other or differ in case, both quote kinds, blanks and entities inside values and texts,
// self-closing tags, comments; a third also get quotes, '=', '<' and '>' in odd places, and a
// third are damaged by a few edits.
class DocumentGenerator {
public:
    // A fixed seed for mt19937 makes the series of documents the same on every run.
    explicit DocumentGenerator(std::uint32_t seed) : random_(seed) {}

    std::string Next()
    {
        // About one document in three is odd; a bad prolog comes one time in ten, a leading
        // comment one in eight, and damage one in three.
        odd_ = Chance(3);
        std::string text = Chance(10) ? Pick(kBadPrologs) : Pick(kPrologs);
        if (Chance(8))
            text += "<!-- " + Pick(kTexts) + " -->";
        Element(text, 0);
        if (Chance(3))
            Damage(text);
        return text;
    }

private:
    static constexpr std::array<std::string_view, 9> kNames = {"A", "a", "AB", "B", "R", "RAND", "C", "x-y", "R2"};
    static constexpr std::array<std::string_view, 9> kTexts = {
        "", "1", "  text with blanks  ", "&lt;b&gt;", "a &amp; b", "&QUOTE;x&quote;", "&x;",
        "\t\n1\r\n", "Ocolul Silvic \xc8\x98imleu"};
    static constexpr std::array<std::string_view, 5> kOddTexts = {"&", "=", "'", "\"", " < "};
    static constexpr std::array<std::string_view, 7> kValues = {"", "1", "a b", "x=y", "&lt;&amp;", " &gt; ", "12.5"};
    static constexpr std::array<std::string_view, 6> kOddValues = {"<R ", "/>", "'", "\"", "</A>", "R>"};
    static constexpr std::array<std::string_view, 3> kPrologs = {
        "<?xml version='1.0'?>", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
        " <?XML VERSION='1.0' ENCODING='windows-1250'?>\n"};
    static constexpr std::array<std::string_view, 3> kBadPrologs = {
        "<?xml version='1.0' encoding='x?>", "<?xml encoding='y'?>", "<?xml version='1.0' encoding=''?>"};
    static constexpr std::string_view kDamage = "<>/='\" &!-x";

    // Returns a value in [0, n); n must not be zero, since the modulo would then divide by zero.
    std::uint32_t Below(std::uint32_t n) { return static_cast<std::uint32_t>(random_() % n); }
    bool Chance(std::uint32_t oneIn) { return Below(oneIn) == 0; }
    template <std::size_t N>
    std::string Pick(const std::array<std::string_view, N>& items)
    {
        return std::string(items[Below(N)]);
    }

    void StartTag(std::string& text, const std::string& name)
    {
        text += '<';
        text += name;
        const std::uint32_t attributes = Below(4);
        // Mixed quotes appear only in odd documents, in about one start tag in four.
        const bool mixedQuotes = odd_ && Chance(4);
        const char tagQuote = Chance(3) ? '"' : '\'';
        for (std::uint32_t i = 0; i < attributes; ++i) {
            // The sum minus tagQuote gives the other quote: with tagQuote '\'' (39), 34 + 39 − 39
            // = 34, which is '"'.
            const char quote = mixedQuotes && Chance(2) ? '"' + '\'' - tagQuote : tagQuote;
            text += Chance(6) ? "  " : " ";
            text += Pick(kNames);
            // A blank before '=' tests how the reader pairs attribute names with their values.
            text += Chance(8) ? " =" : "=";
            text += quote;
            text += odd_ && Chance(6) ? Pick(kOddValues) : Pick(kValues);
            text += quote;
        }
        // The trailing blank lands before '>' or before "/>" in the self-closed form.
        if (Chance(6))
            text += ' ';
    }

    void Element(std::string& text, int depth)
    {
        const std::string name = Pick(kNames);
        StartTag(text, name);
        // About one element in five is self-closed, with or without a blank before "/>".
        if (Chance(5)) {
            text += Chance(2) ? "/>" : " />";
            return;
        }
        text += '>';
        // Below(5) gives the root 0 to 4 children, levels 1 and 2 get 0 to 2, and level 3 gets
        // none, so the nesting is at most four elements deep.
        const std::uint32_t children = depth >= 3 ? 0 : Below(depth == 0 ? 5 : 3);
        if (children == 0) {
            text += odd_ && Chance(6) ? Pick(kOddTexts) : Pick(kTexts);
        } else {
            for (std::uint32_t i = 0; i < children; ++i) {
                // Text between children; in odd documents it can be a quote, '=', '&' or a bare
                // '<'.
                if (Chance(6))
                    text += odd_ ? Pick(kOddTexts) : "\n  ";
                if (Chance(12))
                    text += "<!--" + Pick(kValues) + "-->";
                Element(text, depth + 1);
            }
        }
        // The name is picked before the children, so an equal name in a child makes a same-named
        // nested element.
        text += "</" + name + ">";
    }

    void Damage(std::string& text)
    {
        // One to three edits, each removing, inserting or overwriting a single character at a
        // random position.
        const std::uint32_t edits = 1 + Below(3);
        for (std::uint32_t i = 0; i < edits && !text.empty(); ++i) {
            const std::size_t at = Below(static_cast<std::uint32_t>(text.size()));
            switch (Below(3)) {
            case 0: text.erase(at, 1); break;
            case 1: text.insert(at, 1, kDamage[Below(static_cast<std::uint32_t>(kDamage.size()))]); break;
            default: text[at] = kDamage[Below(static_cast<std::uint32_t>(kDamage.size()))]; break;
            }
        }
    }

    std::mt19937 random_;
    bool odd_ = false;  // this document gets the odd values and texts
};

TEST(XmlLiteralEquivalence, EverySeedCorpusInput)
{
    int inputs = 0;
    // The directory comes from the build definition; a non-file entry is skipped, and the final
    // count check fails if no file was found.
    for (const auto& entry : std::filesystem::directory_iterator(TARVO_XML_CORPUS_DIR)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        // The whole file is read as bytes, so zero bytes and invalid UTF-8 reach both readers
        // unchanged.
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        for (const bool trim : {true, false}) {
            int result = 0;
            EXPECT_EQ(Difference(text, trim, result), "") << entry.path().filename() << " trim " << trim;
        }
        ++inputs;
    }
    EXPECT_GT(inputs, 0);
}

TEST(XmlLiteralEquivalence, HundredThousandGeneratedDocuments)
{
    DocumentGenerator generator(20260114);
    int failures = 0;
    int parsed = 0;
    // The loop stops after five failing documents to keep the test output short.
    for (int i = 0; i < 100000 && failures < 5; ++i) {
        const std::string text = generator.Next();
        for (const bool trim : {true, false}) {
            int result = 0;
            const std::string difference = Difference(text, trim, result);
            if (!difference.empty()) {
                ++failures;
                ADD_FAILURE() << "document " << i << " trim " << trim << ": " << difference << "\n" << text;
            }
            // Only the trimmed parse is counted, so parsed is at most one per document.
            parsed += trim && result == XML_SUCCESS ? 1 : 0;
        }
    }
    // The series must reach past the error paths into whole trees.
    EXPECT_GT(parsed, 30000);
    // Below 90000 means more than a tenth of the documents still fail, so the series keeps
    // covering the error paths as well.
    EXPECT_LT(parsed, 90000);
}

}  // namespace
