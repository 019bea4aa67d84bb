#pragma once

#include "common/base/DateTime.h"
#include "qel/data/DataAccess.h"

#include <vector>

// Step between two check dates of a new export, in days.
inline constexpr int kCheckDateStepDays = 28;

// The dates for which the check reports are shown before a new export: the last export date
// and every 28 days after it up to now; the calendar day 28 days back (at midnight) and now
// when nothing was exported yet. A failed last-export query is treated as "nothing exported":
// its zero date would give over a thousand dates.
[[nodiscard]] std::vector<DateTime> BuildCheckDates(const LastExportDate& last, const DateTime& now);
