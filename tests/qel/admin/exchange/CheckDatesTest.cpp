/*
 * Tests BuildCheckDates and MakeCheckReport. BuildCheckDates turns the outcome of the last export,
 * and a fixed "now", into the dates the check reports run for. MakeCheckReport maps a report kind
 * and a date to a report file under the application's Rapoarte folder and its named parameters.
 * The parametrized suite compares dates by their text down to the second, so sub-second parts
 * never matter.
 */
#include "qel/admin/exchange/CheckDates.h"
#include "qel/admin/exchange/CheckReport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A fixed "now" keeps every expected date reproducible; 28 days before it is 16.11.2026 15:30:10,
// whose midnight is what the no-export cases expect.
const DateTime kNow(2026, 12, 14, 15, 30, 10);

struct CheckDatesCase {
    const char* name;
    LastExportDate last;
    std::vector<DateTime> expected;
};

class CheckDatesTest : public ::testing::TestWithParam<CheckDatesCase> {};

TEST_P(CheckDatesTest, DatesFromLastExportToNow)
{
    const CheckDatesCase& c = GetParam();
    const std::vector<DateTime> dates = BuildCheckDates(c.last, kNow);
    // ASSERT rather than EXPECT, so that the loop below never indexes past the shorter vector.
    ASSERT_EQ(dates.size(), c.expected.size());
    for (size_t i = 0; i < dates.size(); ++i)
        EXPECT_EQ(dates[i].Format("%d.%m.%Y %H:%M:%S"), c.expected[i].Format("%d.%m.%Y %H:%M:%S")) << i;
}

using Status = LastExportDate::Status;

// With a found export, the expected list is the export date and every 28-day step not past now.
// Now itself appears only when a step lands on it. In JustShortOfAStep, 19.10 15:30:11 plus 56
// days is 14.12 15:30:11, one second past kNow, so only two dates remain. Without an export, or
// after a failed query, the list is midnight 28 days back, then now.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckDatesTest,
    ::testing::Values(
        // Nothing exported: the calendar day 28 days back at midnight, then now.
        CheckDatesCase{"NothingExported", {Status::NoExport, kNow},
                       {DateTime(2026, 11, 16), kNow}},
        // A failed query gives an invalid date; it must not run 28-day steps from 1899.
        CheckDatesCase{"QueryFailed", {Status::Failed, DateTime::Invalid()},
                       {DateTime(2026, 11, 16), kNow}},
        CheckDatesCase{"SixtyDaysAgo", {Status::Found, kNow.AddDays(-60)},
                       {kNow.AddDays(-60), kNow.AddDays(-32), kNow.AddDays(-4)}},
        // Exactly 56 days: the last step lands on now and is included.
        CheckDatesCase{"StepEndsOnNow", {Status::Found, kNow.AddDays(-56)},
                       {kNow.AddDays(-56), kNow.AddDays(-28), kNow}},
        CheckDatesCase{"JustShortOfAStep", {Status::Found, DateTime(2026, 10, 19, 15, 30, 11)},
                       {DateTime(2026, 10, 19, 15, 30, 11), DateTime(2026, 11, 16, 15, 30, 11)}},
        CheckDatesCase{"ExportedToday", {Status::Found, DateTime(2026, 12, 14, 8, 0, 0)},
                       {DateTime(2026, 12, 14, 8, 0, 0)}}),
    [](const ::testing::TestParamInfo<CheckDatesCase>& p) { return std::string(p.param.name); });

TEST(CheckDatesTest, NothingExportedEarlyInJanuaryGoesBackIntoDecember)
{
    // 10.01.2027 minus 28 days crosses the year: 10 days back reach 31.12, and 18 more reach
    // 13.12.2026.
    const DateTime now(2027, 1, 10, 9, 0, 0);
    const auto dates = BuildCheckDates({Status::NoExport, now}, now);
    ASSERT_EQ(dates.size(), 2u);
    EXPECT_EQ(dates[0].Format("%d.%m.%Y %H:%M:%S"), "13.12.2026 00:00:00");
}

// Stocks maps to RII_A3 and Movements to RII_A2, each with the year and month of the date plus two
// constant parameters. Skipped maps to RII_5 and takes only its one parameter.
TEST(CheckReportTest, FileAndParametersPerKind)
{
    const DateTime date(2026, 3, 17, 10, 0, 0);
    const CheckReport a3 = MakeCheckReport(CheckReportKind::Stocks, date, "/app");
    EXPECT_EQ(a3.file, "/app/Rapoarte/RII_A3.RPT");
    const CheckReport a2 = MakeCheckReport(CheckReportKind::Movements, date, "/app");
    EXPECT_EQ(a2.file, "/app/Rapoarte/RII_A2.RPT");
    for (const CheckReport* r : {&a3, &a2}) {
        ASSERT_EQ(r->parameters.size(), 4u);
        const std::vector<std::pair<std::string, RaportValue>> expected = {
            {"anul", 2026}, {"luna", 3}, {"gestiune", 0}, {"necorelari", 1}};
        EXPECT_EQ(r->parameters, expected);
    }
    const CheckReport r5 = MakeCheckReport(CheckReportKind::Skipped, date, "/app");
    EXPECT_EQ(r5.file, "/app/Rapoarte/RII_5.RPT");
    const std::vector<std::pair<std::string, RaportValue>> expected5 = {{"sarite", 1}};
    EXPECT_EQ(r5.parameters, expected5);
}

}  // namespace
