#include "prinvex/CrystallReport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

namespace {

// The shared library exports the two report classes and nothing of the code it carries inside
// (database, XML, rendering), which the main program has copies of its own.
TEST(PrinvexExports, OnlyTheReportClassesLeaveTheLibrary)
{
    std::string symbols;
    const std::string command = std::string("nm -DC --defined-only '") + PRINVEX_LIBRARY + "'";
    std::FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buf[4096];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0)
        symbols.append(buf, n);
    ASSERT_EQ(pclose(pipe), 0);

    bool viewer = false, report = false;
    std::istringstream lines(symbols);
    for (std::string line; std::getline(lines, line);) {
        if (line.size() < 20)
            continue;
        const char kind = line[17];
        const std::string name = line.substr(19);
        if (kind == 'B' || kind == 'D' || kind == 'A') {
            const bool known = name.find("CRaportViewDlg") != std::string::npos || name.rfind("_", 0) == 0;
            EXPECT_TRUE(known) << name;  // the meta-object, or the linker's markers
            continue;
        }
        viewer = viewer || name.rfind("CRaportViewDlg::CRaportViewDlg(QWidget*)", 0) == 0;
        report = report || name.rfind("CCrystallReport::~CCrystallReport()", 0) == 0;
        // Weak definitions are the headers' inline code (Qt's among them) that an unoptimised
        // build keeps out of line; they may be anything but the library's own internals.
        const bool weak = kind == 'W' || kind == 'V' || kind == 'u';
        const bool own = name.find("CRaportViewDlg") != std::string::npos
            || name.find("CCrystallReport") != std::string::npos || name.find("std::") != std::string::npos;
        EXPECT_TRUE(own || weak) << name;
        EXPECT_EQ(name.find("CDb"), std::string::npos) << name;
        EXPECT_EQ(name.find("CXml"), std::string::npos) << name;
        EXPECT_EQ(name.find("prinvex::"), std::string::npos) << name;
    }
    EXPECT_TRUE(viewer);
    EXPECT_TRUE(report);
}

TEST(PrinvexExports, WithoutAGraphicalApplicationNoReportOpens)
{
    CCrystallReport report;
    report.SetIgnoreMessages(1);
    EXPECT_EQ(report.SetRaport(PRINVEX_FIXTURES "/PROBE.RPT"), 0);
    EXPECT_EQ(report.GetMessages(), "\nFailed to create !");
}

}  // namespace
