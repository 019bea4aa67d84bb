/*
 * Tests the text helpers used before a patch run: parsing the file list, turning listed names into
 * relative paths, reading SQL scripts as UTF-8 text, and naming the last missing script of the
 * patch table. Files are written into a TempFolder that is removed when each test ends.
 */
#include "velpatch/InstallFolder.h"
#include "velpatch/PatchTable.h"
#include "velpatch/PatchText.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

using namespace velpatch_test;

TEST(PatchFileListTest, KeepsTrimmedNamesAndDropsCommentsAndEmptyLines)
{
    // Covers CRLF and LF line ends, a comment after a name, comment lines with or without indent,
    // a blank line of spaces and a tab, and a last line with no newline; only the four names
    // survive, trimmed.
    const std::string list =
        "Qel.bin\r\n"
        "\r\n"
        "   libprinvex.so   # raport nou\r\n"
        "# Qel.old\n"
        "  #  indented comment\n"
        "   \t \n"
        "Rapoarte\\RII_5.xml\n"
        "last-without-newline";
    EXPECT_EQ(ParsePatchFileList(list),
        (std::vector<std::string>{"Qel.bin", "libprinvex.so", "Rapoarte\\RII_5.xml", "last-without-newline"}));
    EXPECT_TRUE(ParsePatchFileList("\n\n# only comments\n").empty());
}

TEST(SafeRelativePathTest, ConfinesListedNamesToTheirFolder)
{
    struct Case {
        const char* name;
        const char* expected;  // nullptr: refused
    };
    // Backslashes become '/', and '.' and empty parts vanish, while ".." inside a name such as
    // a..b is kept. A ".." part, a leading slash or backslash, a drive letter, or a name with
    // nothing left is refused.
    const Case cases[] = {
        {"Qel.bin", "Qel.bin"},
        {"Rapoarte\\RII_5.xml", "Rapoarte/RII_5.xml"},
        {"./Rapoarte//a.xml", "Rapoarte/a.xml"},
        {"a..b", "a..b"},
        {"../Qel.bin", nullptr},
        {"..\\..\\etc\\passwd", nullptr},
        {"Rapoarte/../../x", nullptr},
        {"Rapoarte/..", nullptr},
        {"/etc/passwd", nullptr},
        {"\\windows\\x", nullptr},
        {"C:\\Program Files\\x", nullptr},
        {".", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = SafeRelativePath(c.name);
        if (c.expected) {
            ASSERT_TRUE(path.has_value());
            EXPECT_EQ(*path, c.expected);
        } else {
            EXPECT_FALSE(path.has_value());
        }
    }
}

TEST(ReadScriptTest, KeepsLineEndsSoCommentsEndAtTheirLine)
{
    TempFolder dir;
    WriteText(dir / "a.sql", "\xEF\xBB\xBF-- comentariu\r\ninsert into t values (1); -- unu\r\ninsert into t values (2);");
    // The expected text loses the leading marker bytes and its CR characters and gains a final
    // newline; a missing file reads as empty.
    EXPECT_EQ(readFile(dir / "a.sql"), "-- comentariu\ninsert into t values (1); -- unu\ninsert into t values (2);\n");
    EXPECT_EQ(readFile(dir / "missing.sql"), "");
}

TEST(ReadScriptTest, ReadsWindows1250Scripts)
{
    TempFolder dir;
    // "Brasov" with s-cedilla (0xBA in windows-1250).
    WriteText(dir / "a.sql", "select 'Bra\xBAov';\n");
    // The first file is expected back converted to UTF-8, and the second, already UTF-8,
    // unchanged.
    EXPECT_EQ(readFile(dir / "a.sql"), "select 'Bra\xC5\x9Fov';\n");
    WriteText(dir / "u.sql", "select 'Bra\xC5\x9Fov';\n");
    EXPECT_EQ(readFile(dir / "u.sql"), "select 'Bra\xC5\x9Fov';\n");
}

TEST(VerifTest, NamesTheLastMissingScript)
{
    TempFolder dir;
    const std::vector<PatchRecord> table = FillPatchTable();
    for (const PatchRecord& record : table)
        if (!record.goodScript.empty())
            WriteText(LocalScriptPath(dir.Path(), record.goodScript), "select 1;\n");
    // Every script named by the table is written first, so the message is empty. After two are
    // removed, the message names only the later of the two in the table, spelled as the table
    // writes it.
    EXPECT_EQ(MissingScriptMessage(table, dir.Path()), "");

    std::filesystem::remove(dir / "scripts/ZB_U_ID.sql");
    std::filesystem::remove(dir / "scripts/DELETE objects.sql");
    EXPECT_EQ(MissingScriptMessage(table, dir.Path()),
        "Nu gasesc fisierul : \" scripts\\DELETE objects.sql \". Nu mai pot continua");
}
