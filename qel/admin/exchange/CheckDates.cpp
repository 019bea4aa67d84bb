/*
 * Turns the last export date into the dates whose check reports come before a new export.
 */
#include "qel/admin/exchange/CheckDates.h"

#include <cmath>

std::vector<DateTime> BuildCheckDates(const LastExportDate& last, const DateTime& now)
{
    std::vector<DateTime> dates;
    if (last.status != LastExportDate::Status::Found || !last.date.IsValid()) {
        const DateTime back = now.AddDays(-kCheckDateStepDays);
        dates.emplace_back(back.year(), back.month(), back.day());
        dates.push_back(now);
        return dates;
    }
    // Whole days only. With 60.5 days since the last export, days is 60, so k takes 0, 28 and 56
    // and three dates result.
    const double days = std::floor(now.DaysSince(last.date));
    for (int k = 0; k <= days; k += kCheckDateStepDays)
        dates.push_back(last.date.AddDays(k));
    return dates;
}
