/*
 * Keeps a date as one signed count of seconds from 30 December 1899 00:00 plus a status. Building
 * converts the calendar date with DaysFromCivil and subtracts kOleEpochDays. Reading floors the
 * count into a day and a time of day with FloorDiv, then turns the day back with CivilFromDays.
 * Valid counts lie between kMinSeconds and kMaxSeconds, and null or invalid dates hold 0.
 */
#include "common/base/DateTime.h"

#include <cmath>
#include <ctime>

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

bool IsLeap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Indexes kDays by m - 1, so m must be 1 to 12; the constructor tests the month before it
    // calls this.
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Days from 1 January 1970 (proleptic Gregorian), after H. Hinnant's civil-date algorithms.
constexpr std::int64_t DaysFromCivil(int y, int m, int d)
{
    // Counts January and February in the previous year, so each counted year ends with the leap
    // day; 15 February 2000 is reckoned in 1999.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * static_cast<unsigned>(m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    int y, m, d;
};

Civil CivilFromDays(std::int64_t z)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
    return {y, m, d};
}

// Compile-time constants: dates built by other translation units' static initialisers must
// never see them still zero.
constexpr std::int64_t kOleEpochDays = DaysFromCivil(1899, 12, 30);
// 1 January 100 00:00 in seconds from the OLE epoch; it is negative, like every moment before 30
// December 1899.
constexpr std::int64_t kMinSeconds = (DaysFromCivil(100, 1, 1) - kOleEpochDays) * kSecondsPerDay;
constexpr std::int64_t kMaxSeconds = (DaysFromCivil(10000, 1, 1) - kOleEpochDays) * kSecondsPerDay - 1;
static_assert(kOleEpochDays == -25569);

std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    // Rounds towards negative infinity: FloorDiv(-1, 86400) is -1, so second -1 falls on 29
    // December 1899 at 23:59:59.
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

void AppendNumber(std::string& out, int value, int width)
{
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width)
        out.append(static_cast<size_t>(width) - digits.size(), '0');
    out += digits;
}

// Reads up to maxDigits digits (at least one) at text[pos].
bool ReadNumber(const std::string& text, size_t& pos, int maxDigits, int& value)
{
    int count = 0;
    value = 0;
    while (pos < text.size() && count < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++count;
    }
    return count > 0;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second)
{
    // The month is tested before DaysInMonth, so its table is never indexed out of range; seconds_
    // stays 0 for an invalid date.
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        status_ = Status::Invalid;
        return;
    }
    // 1 January 1900 is 2 days after the epoch, so seconds_ is 172800.
    seconds_ = (DaysFromCivil(year, month, day) - kOleEpochDays) * kSecondsPerDay + hour * 3600 + minute * 60 + second;
    status_ = Status::Valid;
}

DateTime DateTime::Invalid()
{
    DateTime d;
    d.status_ = Status::Invalid;
    return d;
}

DateTime DateTime::Now()
{
    return FromLocalTime(std::time(nullptr));
}

DateTime DateTime::FromLocalTime(std::time_t moment)
{
    std::tm local{};
    localtime_r(&moment, &local);
    // A leap second (tm_sec 60) is clamped to 59, because the constructor rejects seconds above
    // 59.
    return DateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
        local.tm_sec > 59 ? 59 : local.tm_sec);
}

DateTime DateTime::FromOleDays(double days)
{
    // The bound lies well beyond the valid span of years, so the conversions to a 64-bit integer
    // below cannot overflow.
    if (!std::isfinite(days) || std::fabs(days) > 4.0e6)
        return Invalid();
    // The whole part counts days, the fraction's magnitude is the time of day, also below zero.
    const double whole = std::trunc(days);
    // For -1.25, whole is -1 and fraction 0.25, so seconds_ = -86400 + 21600 = -64800, which is 29
    // December 1899, 06:00.
    const double fraction = std::fabs(days - whole);
    DateTime d;
    d.seconds_ = static_cast<std::int64_t>(whole) * kSecondsPerDay + std::llround(fraction * kSecondsPerDay);
    // An out-of-range result is invalid and has seconds_ reset to 0, as for every other invalid
    // date.
    d.status_ = d.seconds_ < kMinSeconds || d.seconds_ > kMaxSeconds ? Status::Invalid : Status::Valid;
    if (d.status_ == Status::Invalid)
        d.seconds_ = 0;
    return d;
}

DateTime DateTime::Parse(const std::string& text, const std::string& pattern)
{
    // Trims spaces only; an empty or all-space text gives a null date rather than an invalid one.
    size_t begin = text.find_first_not_of(' ');
    if (begin == std::string::npos)
        return Null();
    const std::string t = text.substr(begin, text.find_last_not_of(' ') - begin + 1);

    // These are the defaults for parts the pattern leaves out, so a time-only pattern such as
    // "%H:%M" yields that time on 30 December 1899.
    int y = 1899, mo = 12, d = 30, h = 0, mi = 0, s = 0;
    size_t pos = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%' || i + 1 == pattern.size()) {
            if (pos >= t.size() || t[pos] != pattern[i])
                return Invalid();
            ++pos;
            continue;
        }
        const char conversion = pattern[++i];
        bool ok = true;
        switch (conversion) {
        case 'd': ok = ReadNumber(t, pos, 2, d); break;
        case 'm': ok = ReadNumber(t, pos, 2, mo); break;
        case 'H': ok = ReadNumber(t, pos, 2, h); break;
        case 'M': ok = ReadNumber(t, pos, 2, mi); break;
        case 'S': ok = ReadNumber(t, pos, 2, s); break;
        case 'Y': ok = ReadNumber(t, pos, 4, y); break;
        case 'y': {
            const size_t start = pos;
            // %y demands exactly two digits: "7" fails, "07" gives 2007 and "95" gives 1995.
            ok = ReadNumber(t, pos, 2, y) && pos - start == 2;
            y += y < 50 ? 2000 : 1900;
            break;
        }
        default:
            // Covers %% and any unknown conversion letter: the text must hold that character
            // itself, so "%x" matches a literal x.
            ok = pos < t.size() && t[pos] == conversion;
            ++pos;
        }
        if (!ok)
            return Invalid();
    }
    if (pos != t.size())
        return Invalid();
    // The constructor checks the ranges, so "31.02.2020" read with "%d.%m.%Y" is invalid.
    return DateTime(y, mo, d, h, mi, s);
}

int DateTime::year() const
{
    return IsValid() ? CivilFromDays(FloorDiv(seconds_, kSecondsPerDay) + kOleEpochDays).y : 0;
}

int DateTime::month() const
{
    return IsValid() ? CivilFromDays(FloorDiv(seconds_, kSecondsPerDay) + kOleEpochDays).m : 0;
}

int DateTime::day() const
{
    return IsValid() ? CivilFromDays(FloorDiv(seconds_, kSecondsPerDay) + kOleEpochDays).d : 0;
}

int DateTime::hour() const
{
    // The time of day is the non-negative remainder after flooring: for seconds_ = -64800, floor
    // day -1 leaves 21600 seconds, which is hour 6.
    return IsValid() ? static_cast<int>((seconds_ - FloorDiv(seconds_, kSecondsPerDay) * kSecondsPerDay) / 3600) : 0;
}

int DateTime::minute() const
{
    return IsValid() ? static_cast<int>((seconds_ - FloorDiv(seconds_, kSecondsPerDay) * kSecondsPerDay) / 60 % 60) : 0;
}

int DateTime::second() const
{
    return IsValid() ? static_cast<int>((seconds_ - FloorDiv(seconds_, kSecondsPerDay) * kSecondsPerDay) % 60) : 0;
}

int DateTime::dayOfWeek() const
{
    if (!IsValid())
        return 0;
    // 30 December 1899 was a Saturday (7).
    const std::int64_t days = FloorDiv(seconds_, kSecondsPerDay);
    // Day 0 gives 6 + 1 = 7, Saturday; the extra + 7 keeps the remainder non-negative, so day -1
    // gives 6, Friday.
    return static_cast<int>(((days + 6) % 7 + 7) % 7) + 1;
}

int DateTime::dayOfYear() const
{
    if (!IsValid())
        return 0;
    const std::int64_t days = FloorDiv(seconds_, kSecondsPerDay) + kOleEpochDays;
    // Counts the days since 1 January of the same year, plus one: 1 January is 1, and 31 December
    // of a leap year is 366.
    return static_cast<int>(days - DaysFromCivil(CivilFromDays(days).y, 1, 1)) + 1;
}

double DateTime::ToOleDays() const
{
    if (!IsValid())
        return 0.0;
    const std::int64_t days = FloorDiv(seconds_, kSecondsPerDay);
    const double fraction = static_cast<double>(seconds_ - days * kSecondsPerDay) / kSecondsPerDay;
    // Folds the count back into OLE's form: floor day -1 with fraction 0.25 becomes -1 - 0.25 =
    // -1.25.
    return days >= 0 ? static_cast<double>(days) + fraction : static_cast<double>(days) - fraction;
}

DateTime DateTime::DatePart() const
{
    if (!IsValid())
        return *this;
    DateTime d = *this;
    d.seconds_ = FloorDiv(seconds_, kSecondsPerDay) * kSecondsPerDay;
    return d;
}

DateTime DateTime::AddDays(double days) const
{
    if (!IsValid())
        return *this;
    if (!std::isfinite(days) || std::fabs(days) > 4.0e6)
        return Invalid();
    DateTime d = *this;
    // Rounds to the nearest second, so 0.5 days adds 43200 seconds.
    d.seconds_ += std::llround(days * kSecondsPerDay);
    if (d.seconds_ < kMinSeconds || d.seconds_ > kMaxSeconds)
        return Invalid();
    return d;
}

double DateTime::DaysSince(const DateTime& other) const
{
    if (!IsValid() || !other.IsValid())
        return 0.0;
    // Uses the linear count, so noon on 29 December 1899 is -0.5 days since day 0, though its OLE
    // number is -1.5.
    return static_cast<double>(seconds_ - other.seconds_) / kSecondsPerDay;
}

std::string DateTime::Format(const std::string& pattern) const
{
    std::string out;
    if (!IsValid())
        return out;
    const Civil c = CivilFromDays(FloorDiv(seconds_, kSecondsPerDay) + kOleEpochDays);
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%' || i + 1 == pattern.size()) {
            out += pattern[i];
            continue;
        }
        char conversion = pattern[++i];
        int width = 2;
        // '#' drops the zero padding for the next conversion; a trailing "%#" falls to the default
        // and is copied as it stands.
        if (conversion == '#' && i + 1 < pattern.size()) {
            conversion = pattern[++i];
            width = 1;
        }
        switch (conversion) {
        case 'd': AppendNumber(out, c.d, width); break;
        case 'm': AppendNumber(out, c.m, width); break;
        case 'Y': AppendNumber(out, c.y, width == 1 ? 1 : 4); break;
        case 'y': AppendNumber(out, c.y % 100, width); break;
        case 'H': AppendNumber(out, hour(), width); break;
        case 'M': AppendNumber(out, minute(), width); break;
        case 'S': AppendNumber(out, second(), width); break;
        case 'j': AppendNumber(out, dayOfYear(), width == 1 ? 1 : 3); break;
        case '%': out += '%'; break;
        default:
            out += '%';
            out += conversion;
        }
    }
    return out;
}

std::strong_ordering DateTime::operator<=>(const DateTime& other) const
{
    // Ranks Null 0, Invalid 1 and Valid 2; only two valid dates are compared by their seconds.
    auto rank = [](Status s) { return s == Status::Null ? 0 : s == Status::Invalid ? 1 : 2; };
    if (status_ != other.status_)
        return rank(status_) <=> rank(other.status_);
    if (status_ != Status::Valid)
        return std::strong_ordering::equal;
    return seconds_ <=> other.seconds_;
}

bool DateTime::operator==(const DateTime& other) const
{
    return (*this <=> other) == std::strong_ordering::equal;
}
