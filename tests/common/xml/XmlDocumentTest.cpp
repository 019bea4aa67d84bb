/*
 * Exercises CXmlDocument through reading, writing, editing and files. A table of texts checks
 * Parse's result code, a Dump of the root, the recorded encoding and the tag count. Other tests
 * build trees by hand and compare GetXml's exact layout, or edit a parsed tree and then give the
 * document other texts, clear it or destroy it. The file tests save and load inside a temporary
 * directory for each process. Every test calls SetXml before Parse, and the diagnostic test puts
 * the previous handler back so later parses do not write into its vector.
 */
#include "XmlTestDump.h"

#include "common/text/FileBytes.h"
#include "common/xml/XmlDiagnostics.h"
#include "common/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// A prolog with no encoding; the parse table expects a document read with it to report
// windows-1250 as its encoding.
const std::string kProlog = "<?xml version='1.0'?>";

// One row of the parse table; a null encoding or a negative tag count means the row does not check
// that value.
struct ParseCase {
    const char* name;
    std::string input;
    int result;
    std::string tree; // Dump of the root after the parse ("-" for none)
    const char* encoding = nullptr;
    int tags = -1;
};

TEST(XmlDocument, ParseCases)
{
    // A failing parse can still leave a root: the rows expect "A" when the failure comes after the
    // root's start tag was read, and "-" when it comes in the prolog, in the root tag itself or in
    // an unterminated comment. The row names tell which input each result code belongs to.
    const ParseCase cases[] = {
        {"prolog without encoding", kProlog + "\n<A>\n\t<B>x</B>\n</A>\n", 0, "A{B'x'}", "windows-1250", 2},
        {"double-quoted upper-case prolog", "<?XML VERSION=\"1.0\" ENCODING=\"WINDOWS-1250\"?><A>t</A>", 0, "A't'", "windows-1250"},
        {"other encoding recorded lower-case", "<?xml version='1.0' encoding='UTF-8'?><A/>", 0, "A/", "utf-8"},
        {"empty text", "", 1, "-"},
        {"no prolog", "<A></A>", 2, "-"},
        {"no '>' at all", "<?xml version='1.0'", 2, "-"},
        {"encoding without closing apostrophe", "<?xml version='1.0' encoding='x?><A/>", 2, "-"},
        {"root tag without '>'", kProlog + "<A", 4, "-"},
        {"self-closing root keeps the slash in a name without a blank", kProlog + "<A/>", 0, "A/", nullptr, 1},
        {"self-closing root with attributes", kProlog + "<A x='1' y='2' />trailing", 0, "A[x=1;y=2]"},
        {"double quotes accepted", kProlog + "<A x=\"1\"/>", 0, "A[x=1]"},
        {"one tag takes only the first quote character", kProlog + "<A x='1' y=\"2\"/>", 6, "A"},
        {"missing root end tag", kProlog + "<A><B>x</B>", 2, "A"},
        {"text and children: no text", kProlog + "<A>t<B>u</B>v</A>", 0, "A{B'u'}"},
        {"nested same names counted", kProlog + "<A><B><B>x</B><B>z</B></B><C />y</A>", 0, "A{B{B'x',B'z'},C}", nullptr, 5},
        {"a self-closing tag counts as a start of its name", kProlog + "<A><B><B /></B></A>", 2, "A"},
        {"root content ends at its first end tag", kProlog + "<A><A>x</A></A>", 2, "A"},
        {"child without end tag", kProlog + "<A><B>x</A>", 2, "A"},
        {"text outside children ignored", kProlog + "<A>junk<B>x</B>more<C>y</C></A>", 0, "A{B'x',C'y'}"},
        {"texts and root trimmed", kProlog + "<A>\n <B>  x  </B>\r\n</A>", 0, "A{B'x'}"},
        {"entities", kProlog + "<A> a &QUOTE; b &quot; &LT;&amp;lt; &gt;&#65; </A>", 0, "A'a \" b &quot; <&lt; >&#65;'"},
        {"attribute with '&' decoded and trimmed, others kept", kProlog + "<A v=' &amp; ' w=' x '/>", 0, "A[v=&;w= x ]"},
        {"blanks and '=' inside values", kProlog + "<A><B n=\"a b=c\">x</B></A>", 0, "A{B[n=a b=c]'x'}"},
        {"self-closing children", kProlog + "<A><B k='1' /><C>2</C><D /></A>", 0, "A{B[k=1],C'2',D}"},
        {"apostrophe inside an attribute value", kProlog + "<A><B v='it's'>x</B></A>", 5, "A"},
        {"raw '>' in a leaf text", kProlog + "<A><B>1 > 0</B></A>", 3, "A"},
        {"raw '<' without '>' in a leaf: no text", kProlog + "<A><B>a<b</B></A>", 0, "A{B}"},
        {"'<' in a value of its own name", kProlog + "<A><B v='<B '>x</B><C>y</C></A>", 0, "A{B[v=<B ]'x',C'y'}"},
        {"'<' in a value counts for an outer element", kProlog + "<A><R><C v='<R '>1</C></R></A>", 2, "A"},
        {"comments removed", kProlog + "<!-- c --><A><!--<B>--><C>y<!---->z</C></A>", 0, "A{C'yz'}"},
        {"comment without end", kProlog + "<A><!-- x</A>", 2, "-"},
        {"attribute names and values unpaired", kProlog + "<A><B x='1' ='2'>x</B></A>", 0, "A{B[x=1;=2]'x'}"},
        {"value without a name", kProlog + "<A 'v'/>", 6, "A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh document for each row, so no tree or encoding carries over from an earlier row;
        // true turns on trimming of texts, which the "texts and root trimmed" row depends on.
        CXmlDocument document(true);
        document.SetXml(c.input);
        EXPECT_EQ(document.Parse(), c.result);
        EXPECT_EQ(Dump(document.GetRoot()), c.tree);
        if (c.encoding != nullptr) {
            EXPECT_EQ(document.GetEncoding(), c.encoding);
        }
        if (c.tags >= 0) {
            EXPECT_EQ(document.GetTagCount(), c.tags);
        }
    }
}

TEST(XmlDocument, TrimFlagOffKeepsBlanks)
{
    // With trimming off, the leading and trailing blanks stay, while &amp; is still decoded to a
    // single '&'.
    CXmlDocument document(false);
    document.SetXml(kProlog + "<A><B>  x &amp; </B></A>");
    ASSERT_EQ(document.Parse(), 0);
    EXPECT_EQ(document.GetRoot()->GetChild(0)->GetText(), "  x & ");
}

TEST(XmlDocument, BadChildTagGoesToTheDiagnosticHandler)
{
    std::vector<std::string> reports;
    // The lambda captures reports by reference, so the previous handler must be restored before
    // this function returns; the Parse checks use EXPECT, which does not return early.
    const auto previous = SetXmlDiagnosticHandler([&](const std::string& text) { reports.push_back(text); });
    CXmlDocument document(true);
    document.SetXml(kProlog + "<A><B v='it's'>x</B></A>");
    EXPECT_EQ(document.Parse(), 5);
    document.SetXml(kProlog + "<A><B>1 > 0</B></A>");
    EXPECT_EQ(document.Parse(), 3);
    document.SetXml(kProlog + "<A x='1' y=\"2\"/>");
    // The mismatched quotes in the root's tag fail the parse with 6, but they add nothing to
    // reports.
    EXPECT_EQ(document.Parse(), 6) << "the root's tag is not reported";
    SetXmlDiagnosticHandler(previous);
    // Each failing child tag yields two reports: "<B v='it's'>" is reported whole and then as "<B
    // v=''s'>", and the raw '>' case reports "1 >" twice.
    const std::vector<std::string> expected = {"<B v='it's'>", "<B v=''s'>", "1 >", "1 >"};
    EXPECT_EQ(reports, expected);
}

TEST(XmlDocument, WriterFormat)
{
    CXmlDocument document;
    CXmlNode* root = document.CreateRoot("TARVO");
    // CreateRoot marks the document as modified, and the later GetXml clears the flag back to 0.
    EXPECT_EQ(document.IsModified(), 1);
    CXmlNode* db = root->AddChild("DB");
    db->AddChild("server", "a<b>&lt;c");
    db->SetAttribute("v", "it's");
    root->AddChild("EMPTY");
    CXmlNode* deep = root;
    for (int i = 0; i < 12; ++i)
        deep = deep->AddChild("L");
    deep->SetText("x");
    root->SetText("t");

    // The writer puts one tab per depth and writes an element's own text after its children, right
    // before its end tag. '<', '>' and '&' in texts are escaped, so an already escaped "&lt;"
    // becomes "&amp;lt;", but the apostrophe in the attribute value is left as it is. A built
    // document gets a prolog without an encoding, and an element with neither text nor children
    // becomes a start and end pair.
    std::string expected = "<?xml version='1.0'?>\n<TARVO>\n\t<DB v='it's'>\n\t\t<server>a&lt;b&gt;&amp;lt;c</server>\n\t</DB>\n\t<EMPTY></EMPTY>\n";
    for (int d = 1; d <= 12; ++d)
        expected += std::string(std::min(d, 10), '\t') + "<L>" + (d == 12 ? "x</L>\n" : "\n");
    for (int d = 11; d >= 1; --d)
        expected += std::string(std::min(d, 10), '\t') + "</L>\n";
    // The root's text "t" follows the closing tag of its last child, with no newline before
    // </TARVO>.
    expected += "t</TARVO>\n";
    EXPECT_EQ(document.GetXml(), expected);
    EXPECT_EQ(document.IsModified(), 0);

    // The apostrophe the writer leaves in the value makes its own output unreadable.
    CXmlDocument reread;
    reread.SetXml(expected);
    EXPECT_EQ(reread.Parse(), 5);

    CXmlDocument empty;
    // A document without a root writes nothing at all, not even a prolog.
    EXPECT_EQ(empty.GetXml(), "");
    EXPECT_EQ(empty.CreateRoot("A") != nullptr, true);
    // A second CreateRoot returns nullptr and leaves the first root, "A", in place.
    EXPECT_EQ(empty.CreateRoot("B"), nullptr);
    EXPECT_EQ(empty.GetRoot()->GetName(), "A");
}

TEST(XmlDocument, WriteAndReadBack)
{
    CXmlDocument document;
    CXmlNode* root = document.CreateRoot("TABELA");
    root->SetAttribute("nume", "AVIZE");
    CXmlNode* row = root->AddChild("RAND");
    // The text mixes literal entity spellings with raw '<', '>' and '&'. The read-back must decode
    // it to exactly this string, which shows the writer escapes each '&'.
    row->AddChild("COLOANA", "&lt; literally, x&amp;y, and a < b > c & d")->SetAttribute("nume", "obs");
    row->AddChild("COLOANA", "")->SetAttribute("nume", "gol");
    const std::string text = document.GetXml();

    CXmlDocument reread(true);
    reread.SetXml(text);
    ASSERT_EQ(reread.Parse(), 0);
    EXPECT_EQ(Dump(reread.GetRoot()), "TABELA[nume=AVIZE]{RAND{COLOANA[nume=obs]'&lt; literally, x&amp;y, and a < b > c & d',COLOANA[nume=gol]}}");
    // A read document writes its encoding into the prolog, unlike the built one above. The 45
    // characters are exactly the length of the expected prolog.
    EXPECT_EQ(reread.GetEncoding(), "windows-1250");
    EXPECT_EQ(reread.GetSourceText(), text);
    EXPECT_EQ(reread.GetXml().substr(0, 45), "<?xml version='1.0' encoding='windows-1250'?>");
}

// A read tree views the text it was read from: it must stay valid, with whatever was changed
// on it, when the document is given another text, and when a later parse fails before a root.
TEST(XmlDocument, ReadTreeKeepsItsChangesWhileOtherTextsComeAndGo)
{
    CXmlDocument document(true);
    document.SetXml(kProlog + "<R a='1'><P id='1'><N>Ion &amp; Ana</N></P><P id='2'>x</P><Q>q</Q></R>");
    ASSERT_EQ(document.Parse(), 0);
    CXmlNode* root = document.GetRoot();
    CXmlNode* first = root->GetChild(0);
    // The new text is built from the text read from the source, before SetText replaces it.
    first->GetChild(0)->SetText(std::string("Vasile ") + std::string(first->GetChild(0)->GetText()));
    first->SetName("PERSOANA");
    // "ID" matches the existing "id" attribute regardless of case: its value becomes 10, and the
    // stored name stays "id", as the dump below shows.
    first->SetAttribute("ID", "10");
    first->SetAttribute("nou", "da");
    first->AddChild("M", "1 < 2");
    auto detached = std::make_unique<CXmlNode>("D");
    detached->AddChild("E", "e");
    // AppendChild takes ownership of the separately made subtree, so the document must free D and
    // E along with the read nodes.
    root->GetChild(2)->AppendChild(std::move(detached));
    // The first P was renamed to PERSOANA, so only the P with id='2' matches and is removed.
    EXPECT_EQ(root->RemoveChild("P"), 1);

    document.SetXml(kProlog + "<X>never read</X>");
    document.SetXml("no prolog");
    // Neither text reaches the tree: the first is never parsed, and the second fails with 2 before
    // a root, so the edited tree above survives both.
    EXPECT_EQ(document.Parse(), 2);
    EXPECT_EQ(document.GetSourceText(), "no prolog");
    const std::string expected = "R[a=1]{PERSOANA[id=10;nou=da]{N'Vasile Ion & Ana',M'1 < 2'},Q'q'{D{E'e'}}}";
    EXPECT_EQ(Dump(document.GetRoot()), expected);
    // The kept tree still writes windows-1250 in its prolog, and Q's text "q" follows its appended
    // child on its own indented line.
    EXPECT_EQ(document.GetXml(), "<?xml version='1.0' encoding='windows-1250'?>\n<R a='1'>\n"
                                 "\t<PERSOANA id='10' nou='da'>\n\t\t<N>Vasile Ion &amp; Ana</N>\n"
                                 "\t\t<M>1 &lt; 2</M>\n\t</PERSOANA>\n\t<Q>\n\t\t<D>\n\t\t\t<E>e</E>\n"
                                 "\t\t</D>\n\tq</Q>\n</R>\n");

    // A parse that reads a root replaces the tree; Clear lets everything go.
    document.SetXml(kProlog + "<S><T>t</T></S>");
    ASSERT_EQ(document.Parse(), 0);
    EXPECT_EQ(Dump(document.GetRoot()), "S{T't'}");
    // Clear drops the root, after which CreateRoot succeeds again, unlike on a document that still
    // has one.
    document.Clear();
    EXPECT_EQ(document.GetRoot(), nullptr);
    EXPECT_NE(document.CreateRoot("U"), nullptr);
    EXPECT_EQ(Dump(document.GetRoot()), "U");
}

// A read tree that nothing changed goes with its arena unvisited; a copy made on any read node,
// however deep, must still be freed when the tree goes, whichever way it goes (the sanitizer
// build reports what is not).
TEST(XmlDocument, EveryChangeToAReadTreeIsFreedWithIt)
{
    // One edit to apply to the read element N, with the expected dump of the whole tree after it.
    struct Change {
        const char* name;
        void (*apply)(CXmlNode& deep);
        std::string tree; // Dump of the root afterwards
    };
    const std::vector<Change> changes = {
        {"name", [](CXmlNode& n) { n.SetName("NUME_NOU_DE_ELEMENT_CITIT"); }, "R{P[id=1]{NUME_NOU_DE_ELEMENT_CITIT[k=v]'Ion'}}"},
        {"text", [](CXmlNode& n) { n.SetText("Text nou, mai lung decat cel citit"); }, "R{P[id=1]{N[k=v]'Text nou, mai lung decat cel citit'}}"},
        {"attribute value", [](CXmlNode& n) { n.SetAttribute("k", "valoare noua"); }, "R{P[id=1]{N[k=valoare noua]'Ion'}}"},
        {"new attribute", [](CXmlNode& n) { n.AppendAttribute("nou", "da"); }, "R{P[id=1]{N[k=v;nou=da]'Ion'}}"},
        {"new child", [](CXmlNode& n) { n.AddChild("C", "c"); }, "R{P[id=1]{N[k=v]'Ion'{C'c'}}}"},
        {"appended subtree", [](CXmlNode& n) {
             auto made = std::make_unique<CXmlNode>("D");
             made->AddChild("E", "e");
             n.AppendChild(std::move(made));
         }, "R{P[id=1]{N[k=v]'Ion'{D{E'e'}}}}"},
        {"appended through the list", [](CXmlNode& n) { n.GetChildren().Append(std::make_unique<CXmlNode>("L")); }, "R{P[id=1]{N[k=v]'Ion'{L}}}"},
        {"removed child", [](CXmlNode& n) { n.AddChild("C"); n.AddChild("C2"); n.RemoveChild("C"); }, "R{P[id=1]{N[k=v]'Ion'{C2}}}"},
    };
    const std::string text = kProlog + "<R><P id='1'><N k='v'>Ion</N></P></R>";
    // The three ways a changed tree can go: with the document, through Clear, or replaced by a
    // later successful parse.
    enum class End { Destroyed, Cleared, ParsedAgain };
    for (const Change& change : changes) {
        // Every change is paired with every ending, which gives 8 × 3 = 24 documents, each parsed
        // from the same text.
        for (const End end : {End::Destroyed, End::Cleared, End::ParsedAgain}) {
            SCOPED_TRACE(change.name);
            auto document = std::make_unique<CXmlDocument>();
            document->SetXml(text);
            ASSERT_EQ(document->Parse(), 0);
            // N is the deepest read node, two levels below the root R.
            change.apply(*document->GetRoot()->GetChild(0)->GetChild(0));
            EXPECT_EQ(Dump(document->GetRoot()), change.tree);
            if (end == End::Cleared) {
                document->Clear();
                EXPECT_EQ(document->GetRoot(), nullptr);
            } else if (end == End::ParsedAgain) {
                document->SetXml(kProlog + "<S>s</S>");
                ASSERT_EQ(document->Parse(), 0);
                EXPECT_EQ(Dump(document->GetRoot()), "S's'");
            }
            // reset destroys the document in every branch; after Cleared or ParsedAgain the
            // changed tree is already gone, so this only frees an empty document or the new tree.
            document.reset();
        }
    }
}

TEST(XmlDocument, DeepNestingNeedsNoDeepStack)
{
    // 200000 nested N elements under R; the test expects the parse, the search and the writer all
    // to get through this depth.
    const int depth = 200000;
    std::string text = kProlog + "<R>";
    for (int i = 0; i < depth; ++i)
        text += "<N>";
    text += "x";
    for (int i = 0; i < depth; ++i)
        text += "</N>";
    text += "</R>";
    CXmlDocument document;
    document.SetXml(text);
    ASSERT_EQ(document.Parse(), 0);
    // The tag count is R plus each of the 200000 N elements.
    EXPECT_EQ(document.GetTagCount(), depth + 1);
    EXPECT_NE(document.GetRoot()->FindDescendant("N"), nullptr);
    // The written text is longer than the input because the writer adds newlines and up to ten
    // tabs on every line.
    EXPECT_GT(document.GetXml().size(), text.size());
}

class XmlFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the name keeps test processes that run at the same time from sharing
        // or removing each other's directory.
        m_dir = std::filesystem::temp_directory_path() / ("tarvo_xml_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    std::filesystem::path m_dir;
};

TEST_F(XmlFileTest, SaveWritesCrLfAndLoadStopsAtZeroByte)
{
    CXmlDocument document;
    document.CreateRoot("A")->AddChild("B", "x");
    const std::string path = (m_dir / "a.xml").string();
    ASSERT_EQ(document.SaveFile(path), 1);
    std::string bytes;
    ASSERT_EQ(ReadFileBytes(path, bytes), 1);
    // SaveFile ends every line with CR LF, while GetXml (above) uses a bare LF.
    EXPECT_EQ(bytes, "<?xml version='1.0'?>\r\n<A>\r\n\t<B>x</B>\r\n</A>\r\n");

    // The temporary stream is flushed and closed at the end of this statement, before LoadFile
    // reads the file; the text after the zero byte must not reach the parse.
    std::ofstream(path, std::ios::binary) << kProlog << "<A>y</A>" << '\0' << "garbage";
    CXmlDocument loaded(true);
    ASSERT_EQ(loaded.LoadFile(path), 1);
    ASSERT_EQ(loaded.Parse(), 0);
    EXPECT_EQ(Dump(loaded.GetRoot()), "A'y'");

    // Loading a missing file returns 0.
    EXPECT_EQ(loaded.LoadFile((m_dir / "missing.xml").string()), 0);
    // Saving into a directory that does not exist returns 0.
    EXPECT_EQ(document.SaveFile((m_dir / "no" / "a.xml").string()), 0);
    CXmlDocument empty;
    // A document without a root saves nothing and returns 0.
    EXPECT_EQ(empty.SaveFile(path), 0);
}

} // namespace
