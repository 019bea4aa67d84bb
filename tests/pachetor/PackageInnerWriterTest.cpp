#include "TempFolder.h"
#include "pachetor/PackageFile.h"
#include "pachetor/PackageInnerWriter.h"

#include <gtest/gtest.h>

using namespace pachetor_test;

namespace {

std::string Text(size_t length)
{
    std::string text;
    for (size_t i = 0; text.size() < length; ++i)
        text += "<COLOANA nume=\"numar\">" + std::to_string(i) + "</COLOANA>\n";
    text.resize(length);
    return text;
}

}  // namespace

// Written in pieces as the exporter makes the text, the inner file is what the whole text
// enciphered at once gives: at block edges, at the buffer's edges, and for no text at all.
TEST(PackageInnerWriter, PiecesGiveTheBytesOfTheWholeText)
{
    constexpr size_t kBuffer = CPackageInnerWriter::kBufferSize;
    const struct {
        size_t length;
        size_t piece;
    } cases[] = {{0, 1}, {15, 4}, {16, 16}, {17, 5}, {kBuffer - 1, 1000}, {kBuffer, kBuffer},
        {kBuffer + 1, 7}, {3 * kBuffer + 100, 2 * kBuffer + 3}};
    TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE("length " + std::to_string(c.length) + ", pieces of " + std::to_string(c.piece));
        const std::string text = Text(c.length);
        const std::string path = folder.File("inner");
        CPackageInnerWriter writer;
        ASSERT_EQ(writer.Open(path, 1234), 1);
        for (size_t at = 0; at < text.size(); at += c.piece)
            ASSERT_EQ(writer.Append(std::string_view(text).substr(at, c.piece)), 1);
        ASSERT_EQ(writer.Finish(), 1);
        EXPECT_FALSE(writer.IsOpen());

        std::string expected;
        ASSERT_EQ(EncodePackageInner(1234, text, expected), 1);
        EXPECT_TRUE(ReadFile(path) == expected);
        int branch = 0;
        std::string back;
        ASSERT_EQ(DecodePackageInner(ReadFile(path), branch, back), 1);
        EXPECT_EQ(branch, 1234);
        EXPECT_TRUE(back == text);
    }
}

TEST(PackageInnerWriter, RefusesWhenNotOpenOrTheFileCannotBeMade)
{
    CPackageInnerWriter writer;
    EXPECT_EQ(writer.Append("x"), 0);
    EXPECT_EQ(writer.Finish(), 0);
    TempFolder folder;
    EXPECT_EQ(writer.Open(folder.File("no/such/folder/inner"), 3), 0);
    EXPECT_FALSE(writer.IsOpen());
}
