/*
 * Checks two ways the program gets a decimal point under a Romanian desktop locale.
 * PointDecimalScope changes only the calling thread's numbers and restores them when it ends,
 * nested or not. SetProgramNumericLocale sets LC_NUMERIC to "C" and leaves every other category on
 * the desktop's locale. The helpers go through printf, scanf and strftime, so they show the C
 * locale in effect.
 */
#include "RomanianLocale.h"
#include "common/base/PointDecimalScope.h"
#include "common/base/ProgramLocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <ctime>
#include <string>
#include <thread>

using tarvo::test::RomanianLocale;

namespace {

std::string Printed(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

double Scanned(const char* text)
{
    double value = 0.0;
    // -1.0 marks text that scanf could not read.
    return std::sscanf(text, "%lf", &value) == 1 ? value : -1.0;
}

std::string MonthName(int month)
{
    std::tm t{};
    // tm_mon counts from 0, so month 3 is index 2.
    t.tm_mon = month - 1;
    t.tm_mday = 1;
    t.tm_year = 126;
    char text[64];
    std::strftime(text, sizeof text, "%B", &t);
    return text;
}

TEST(PointDecimalScope, GivesTheThreadAPointAndLeavesTheRestOfTheHostsLocale)
{
    const RomanianLocale ro;
    ASSERT_TRUE(ro.Active()) << RomanianLocale::kMissing;
    ASSERT_EQ(Printed(1375.75), "1375,75");
    {
        const PointDecimalScope scope;
        EXPECT_EQ(Printed(1375.75), "1375.75");
        EXPECT_EQ(Scanned("12.5"), 12.5);
        EXPECT_EQ(MonthName(3), "martie");
        // The process's locale is the host's still: another thread writes its comma.
        std::string other;
        // The scope's locale belongs to this thread only; a new thread uses the process locale.
        std::thread([&] { other = Printed(1375.75); }).join();
        EXPECT_EQ(other, "1375,75");
        EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "ro_RO.UTF-8");
        {
            // Leaving the inner scope brings back the outer scope's point, not the host's comma.
            const PointDecimalScope nested;
            EXPECT_EQ(Printed(2.5), "2.50");
        }
        EXPECT_EQ(Printed(2.5), "2.50");
    }
    EXPECT_EQ(Printed(1375.75), "1375,75");
    EXPECT_EQ(Scanned("12,5"), 12.5);
}

// Without the Romanian locale the host already prints a point; uselocale with a null locale only
// queries, and LC_GLOBAL_LOCALE shows that no thread locale was installed.
TEST(PointDecimalScope, InstallsNoThreadLocaleWhereNumbersHaveAPointAlready)
{
    const PointDecimalScope scope;
    EXPECT_EQ(uselocale(locale_t{}), LC_GLOBAL_LOCALE);
    EXPECT_EQ(Printed(12.5), "12.50");
}

TEST(ProgramLocale, KeepsTheDesktopsLocaleButForNumbers)
{
    const RomanianLocale ro;
    ASSERT_TRUE(ro.Active()) << RomanianLocale::kMissing;
    SetProgramNumericLocale();
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    EXPECT_EQ(Printed(1375.75), "1375.75");
    for (const int category : {LC_CTYPE, LC_COLLATE, LC_TIME, LC_MONETARY, LC_MESSAGES})
        EXPECT_STREQ(std::setlocale(category, nullptr), "ro_RO.UTF-8") << category;
    EXPECT_EQ(MonthName(12), "decembrie");
}

}  // namespace
