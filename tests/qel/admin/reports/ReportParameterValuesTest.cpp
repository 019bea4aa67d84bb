/*
 * Checks the pure helpers that turn report parameter text into values: reading whole numbers,
 * reading the list of parameter ids a parameter depends on, choosing the type of a default by
 * control kind, and building the report file path. Each test is a table of inputs and expected
 * results run in a loop, with the input printed beside any failure. No database or widget is
 * needed.
 */
#include "qel/admin/reports/ReportParameterValues.h"

#include "qel/data/DataAccess.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using reports::ParseWholeNumber;

// Reading skips leading blanks, takes one sign, then stops at the first non-digit, so "12abc"
// gives 12 and "1.9" gives 1. No digits gives 0, and so do a doubled sign or a blank after the
// sign. Values past the int range clamp to INT_MAX or INT_MIN.
TEST(ReportParameterValues, WholeNumbersAreReadLikeTheCLibrary)
{
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"", 0},           {"abc", 0},      {"12abc", 12},      {"  42", 42},     {"-7", -7},
        {"+8", 8},         {" -3x4", -3},   {"--5", 0},         {"1.9", 1},       {"- 5", 0},
        {"99999999999", INT_MAX},           {"-99999999999", INT_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseWholeNumber(c.text), c.expected) << '"' << c.text << '"';
}

// Only a number closed by a comma is taken, so "3,7" gives {3} because 7 has no comma after it.
// Blanks around numbers are allowed, and empty fields such as those in ",,4," are skipped.
TEST(ReportParameterValues, DependsOnListsTheIdsBeforeEachComma)
{
    const struct {
        const char* text;
        std::vector<int> expected;
    } cases[] = {
        {"3,7,", {3, 7}},
        {"3,7", {3}},  // text after the last comma is ignored
        {" 20 , 21 ,", {20, 21}},
        {"", {}},
        {"5", {}},
        {",,4,", {4}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reports::ParseDependsOn(c.text), c.expected) << '"' << c.text << '"';
}

// Kinds 3 and 5 give integer values read as whole numbers, so "12abc" gives 12. Every other kind
// keeps the text as a string, even a numeric one such as "4" for kind 6. A default-constructed
// parameter has no default.
TEST(ReportParameterValues, DefaultsAreNumbersForNumberEditsAndCheckBoxesOnly)
{
    const struct {
        int kind;
        const char* text;
        RaportValue expected;
    } cases[] = {
        {3, "0", RaportValue(0)},
        {3, "12abc", RaportValue(12)},
        {5, "1", RaportValue(1)},
        {1, "01.02.2026", RaportValue(std::string("01.02.2026"))},
        {2, "SVAA", RaportValue(std::string("SVAA"))},
        {6, "4", RaportValue(std::string("4"))},
        {4, "x", RaportValue(std::string("x"))},
    };
    for (const auto& c : cases) {
        ReportParameter row;
        row.id_tip_parametru = c.kind;
        row.default_param = c.text;
        EXPECT_TRUE(reports::HasDefault(row));
        EXPECT_EQ(reports::DefaultValue(row), c.expected) << "kind " << c.kind;
    }
    EXPECT_FALSE(reports::HasDefault(ReportParameter{}));
}

// A code that is empty, absolute or contains ".." with either slash falls back to the folder
// itself with one trailing slash. A folder that already ends in a slash is not given a second one.
TEST(ReportParameterValues, ReportFileStaysInsideTheReportFolder)
{
    const struct {
        const char* folder;
        const char* code;
        const char* expected;
    } cases[] = {
        {"/app/Rapoarte", "STOCURI.RPT", "/app/Rapoarte/STOCURI.RPT"},
        {"/app/Rapoarte/", "STOCURI.RPT", "/app/Rapoarte/STOCURI.RPT"},
        {"/app/Rapoarte", "", "/app/Rapoarte/"},
        {"/app/Rapoarte", "../secret.RPT", "/app/Rapoarte/"},
        {"/app/Rapoarte", "/etc/passwd", "/app/Rapoarte/"},
        {"/app/Rapoarte", "..\\x.RPT", "/app/Rapoarte/"},
        {"/app/Rapoarte", "..", "/app/Rapoarte/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reports::ReportFilePath(c.folder, c.code), c.expected) << c.code;
}

}  // namespace
