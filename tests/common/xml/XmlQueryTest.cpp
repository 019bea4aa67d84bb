/*
 * Checks CXmlQuery's path selection and the node and list lookup helpers against one small tree
 * that the fixture parses with trimming on. Select returns 1 only when the path has more than one
 * step and its first step names the root. Name, attribute and text comparisons ignore case, and
 * each Select replaces the previous results. The helper test then edits the same tree through
 * attributes and child removal.
 */
#include "XmlTestDump.h"

#include "common/xml/XmlDocument.h"
#include "common/xml/XmlNodeList.h"
#include "common/xml/XmlQuery.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class XmlQueryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_document.SetXml("<?xml version='1.0'?><R><P id='1' tip='a'><N>Ion</N></P>"
                          "<P id='2'><N>Ana</N><X /></P><Q tip=''>q</Q></R>");
        ASSERT_EQ(m_document.Parse(), 0);
    }
    CXmlDocument m_document{true};
};

// One path with Select's expected return value and the dumps of its results in order, joined by
// '|'.
struct QueryCase {
    const char* path;
    int result;
    std::string found; // Dumps of the results, joined by '|'
};

TEST_F(XmlQueryTest, Paths)
{
    const QueryCase cases[] = {
        {"R/P", 1, "P[id=1;tip=a]{N'Ion'}|P[id=2]{N'Ana',X}"},
        {"r/p/n", 1, "N'Ion'|N'Ana'"},
        {"R/P[@id='2']/N", 1, "N'Ana'"},
        {"R/P[@id=2]/N", 1, "N'Ana'"},
        {"R/*[@tip]", 1, "P[id=1;tip=a]{N'Ion'}|P[id=2]{N'Ana',X}|Q[tip=]'q'"},
        {"R/Q[@tip]", 1, ""},
        {"R/P[@TIP='A']/N", 1, "N'Ion'"},
        {"R/P[N='ana']/N", 1, "N'Ana'"},
        {"R/P[X]]/N", 1, "N'Ana'"},
        {"R/P[Y]/N", 1, ""},
        {"R/Z/N", 1, ""},
        {"R", 0, ""},
        {"S/P", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        CXmlQuery query(m_document);
        EXPECT_EQ(query.Select(c.path), c.result);
        std::string found;
        for (int i = 0; i < query.GetResultCount(); ++i) {
            if (i > 0)
                found += '|';
            found += Dump(query.GetResult(i));
        }
        EXPECT_EQ(found, c.found);
        // Asking for the index equal to the result count gives nullptr rather than reading past
        // the end.
        EXPECT_EQ(query.GetResult(query.GetResultCount()), nullptr);
    }
}

TEST_F(XmlQueryTest, ResultsReplaceTheLastCallAndEmptyDocumentGivesZero)
{
    // A query can also start from a node; here the root gives the same results as the document.
    CXmlQuery query(m_document.GetRoot());
    ASSERT_EQ(query.Select("R/P"), 1);
    ASSERT_EQ(query.GetResultCount(), 2);
    ASSERT_EQ(query.Select("R/Q"), 1);
    EXPECT_EQ(query.GetResultCount(), 1);
    EXPECT_EQ(query.Select("S/P"), 0);
    EXPECT_EQ(query.GetResultCount(), 0);

    CXmlDocument empty;
    CXmlQuery none(empty);
    EXPECT_EQ(none.Select("R/P"), 0);
}

TEST_F(XmlQueryTest, NodeAndListHelpers)
{
    CXmlNode* root = m_document.GetRoot();
    // The index counts only the children with that name, matched regardless of case, so index 1 is
    // the second P.
    EXPECT_EQ(Dump(root->FindChild("p", 1)), "P[id=2]{N'Ana',X}");
    EXPECT_EQ(root->FindChild("P", 2), nullptr);
    EXPECT_EQ(root->FindChild("P", -1), nullptr);
    EXPECT_EQ(root->GetChild(3), nullptr);
    EXPECT_EQ(root->GetChild(-1), nullptr);
    // The search returns the first match in document order, and the root itself is not a
    // candidate, so "R" is not found.
    EXPECT_EQ(Dump(root->FindDescendant("n")), "N'Ion'");
    EXPECT_EQ(Dump(root->FindDescendant("x")), "X");
    EXPECT_EQ(root->FindDescendant("R"), nullptr);
    EXPECT_EQ(Dump(FindNodeByAttribute(root->GetChildren(), "p", "ID", "2")), "P[id=2]{N'Ana',X}");
    // Index 1 asks for a second P with id 2, and there is none.
    EXPECT_EQ(FindNodeByAttribute(root->GetChildren(), "p", "id", "2", 1), nullptr);

    CXmlNode* p = root->GetChild(0);
    p->SetAttribute("ID", "7");
    p->SetAttribute("nou", "n");
    std::string name = "unchanged";
    // The attribute count is three (id, tip, nou), so index 3 is out of range: it returns "" and
    // leaves name as it was.
    EXPECT_EQ(p->GetAttributeAt(0, name), "7");
    EXPECT_EQ(name, "id");
    EXPECT_EQ(p->GetAttributeAt(3, name), "");
    EXPECT_EQ(name, "id");
    std::string value;
    EXPECT_EQ(p->QueryAttribute("NOU", value), 1);
    EXPECT_EQ(value, "n");
    EXPECT_EQ(p->QueryAttribute("absent", value), 0);
    EXPECT_EQ(p->HasAttribute("Tip"), 1);
    EXPECT_EQ(p->GetAttribute("absent"), "");

    // Index 1 removes the second P; the second call finds only one P left, so it removes nothing
    // and returns 0.
    EXPECT_EQ(root->RemoveChild("P", 1), 1);
    EXPECT_EQ(root->RemoveChild("P", 1), 0);
    EXPECT_EQ(RemoveNodeAt(root->GetChildren(), 5), 0);
    EXPECT_EQ(Dump(root), "R{P[id=7;tip=a;nou=n]{N'Ion'},Q[tip=]'q'}");
    root->RemoveAllChildren();
    EXPECT_EQ(root->GetChildCount(), 0);
}

} // namespace
