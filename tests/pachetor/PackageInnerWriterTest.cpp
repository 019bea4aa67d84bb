/*
 * Checks CPackageInnerWriter against EncodePackageInner: text appended in pieces of many sizes
 * must give the same bytes and size as the whole text encoded at once, and must decode back to the
 * same branch and text. A second test checks the writer's states: Append and Finish are refused
 * before Open and after Finish, GetFile is null until Finish, and Close clears both file and size.
 */
#include "pachetor/PackageFile.h"
#include "pachetor/PackageInnerWriter.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// The finished inner file, read from its start.
std::string ReadInner(const CPackageInnerWriter& writer)
{
    // Rewinds so reading starts at the file's beginning whatever position the writer left; a null
    // file or failed seek gives empty bytes.
    std::FILE* file = writer.GetFile();
    std::string bytes;
    if (file == nullptr || std::fseek(file, 0, SEEK_SET) != 0)
        return bytes;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        bytes.append(buffer, n);
    return bytes;
}

// Repeats numbered column lines from 0 and cuts to exactly length bytes, so the last line may end
// part way; length 0 gives an empty string.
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
    // Lengths on both sides of 16 and of kBufferSize, with piece sizes that split the text across
    // those edges; {0, 1} makes no Append call, since the loop below does not run.
    const struct {
        size_t length;
        size_t piece;
    } cases[] = {{0, 1}, {15, 4}, {16, 16}, {17, 5}, {kBuffer - 1, 1000}, {kBuffer, kBuffer},
        {kBuffer + 1, 7}, {3 * kBuffer + 100, 2 * kBuffer + 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE("length " + std::to_string(c.length) + ", pieces of " + std::to_string(c.piece));
        const std::string text = Text(c.length);
        CPackageInnerWriter writer;
        ASSERT_EQ(writer.Open(1234), 1);
        // substr clamps the last piece, e.g. length 17 in pieces of 5 appends 5, 5, 5 and 2 bytes.
        for (size_t at = 0; at < text.size(); at += c.piece)
            ASSERT_EQ(writer.Append(std::string_view(text).substr(at, c.piece)), 1);
        ASSERT_EQ(writer.Finish(), 1);
        EXPECT_FALSE(writer.IsOpen());

        std::string expected;
        ASSERT_EQ(EncodePackageInner(1234, text, expected), 1);
        const std::string inner = ReadInner(writer);
        EXPECT_TRUE(inner == expected);
        EXPECT_EQ(writer.GetSize(), expected.size());
        int branch = 0;
        std::string back;
        ASSERT_EQ(DecodePackageInner(inner, branch, back), 1);
        EXPECT_EQ(branch, 1234);
        EXPECT_TRUE(back == text);
    }
}

TEST(PackageInnerWriter, RefusesTextWhenNotOpenOrFinished)
{
    CPackageInnerWriter writer;
    EXPECT_EQ(writer.Append("x"), 0);
    EXPECT_EQ(writer.Finish(), 0);
    EXPECT_EQ(writer.GetFile(), nullptr);

    ASSERT_EQ(writer.Open(3), 1);
    EXPECT_EQ(writer.GetFile(), nullptr) << "not finished yet";
    ASSERT_EQ(writer.Append("text"), 1);
    ASSERT_EQ(writer.Finish(), 1);
    EXPECT_EQ(writer.Append("more"), 0);
    EXPECT_EQ(writer.Finish(), 0);
    EXPECT_NE(writer.GetFile(), nullptr);
    writer.Close();
    EXPECT_EQ(writer.GetFile(), nullptr);
    EXPECT_EQ(writer.GetSize(), 0u);
}
