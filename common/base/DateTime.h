#pragma once

#include <compare>
#include <cstdint>
#include <ctime>
#include <string>

// A calendar date and time of day with a status, numbered like the OLE date: day 0 is
// 30 December 1899 and the fraction is the time of day. Negative numbers count days before
// that; their fraction still adds time forwards (-1.25 is 29 December 1899, 06:00).
// Precision is one second. Valid years are 100 to 9999.
class DateTime {
public:
    enum class Status { Valid, Null, Invalid };

    // A null date (no value).
    DateTime() = default;
    // Invalid when any part is out of range (month 1-12, day of that month, 0-23, 0-59, 0-59).
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    [[nodiscard]] static DateTime Null() { return DateTime(); }
    [[nodiscard]] static DateTime Invalid();
    // The local date and time, to the second.
    [[nodiscard]] static DateTime Now();
    // A moment (seconds since the epoch) as the local date and time.
    [[nodiscard]] static DateTime FromLocalTime(std::time_t moment);
    // From an OLE day number; invalid outside years 100 to 9999 or for a value that is not finite.
    [[nodiscard]] static DateTime FromOleDays(double days);
    // Reads a text written by the pattern: %d %m %H %M %S take one or two digits, %Y one to four,
    // %y two (below 50: 20yy, else 19yy), %% a percent sign; every other character must match
    // itself. Leading and trailing spaces are ignored. An empty text gives a null date; anything
    // that does not match, or a date out of range, gives an invalid one.
    [[nodiscard]] static DateTime Parse(const std::string& text, const std::string& pattern);

    [[nodiscard]] Status GetStatus() const { return status_; }
    [[nodiscard]] bool IsValid() const { return status_ == Status::Valid; }
    [[nodiscard]] bool IsNull() const { return status_ == Status::Null; }

    // Parts of a valid date; 0 for a null or invalid one.
    [[nodiscard]] int year() const;
    [[nodiscard]] int month() const;
    [[nodiscard]] int day() const;
    [[nodiscard]] int hour() const;
    [[nodiscard]] int minute() const;
    [[nodiscard]] int second() const;
    // 1 = Sunday ... 7 = Saturday; 0 when not valid.
    [[nodiscard]] int dayOfWeek() const;
    // 1 = 1 January; 0 when not valid.
    [[nodiscard]] int dayOfYear() const;

    // The OLE day number; 0 when not valid.
    [[nodiscard]] double ToOleDays() const;

    // The same time of day on the date only (time 00:00:00).
    [[nodiscard]] DateTime DatePart() const;
    // Moves by whole or fractional days (to the second); a null or invalid date stays as it is.
    [[nodiscard]] DateTime AddDays(double days) const;
    // Days from other to this (fractional); 0 when either is not valid.
    [[nodiscard]] double DaysSince(const DateTime& other) const;

    // strftime-like: %d %m %Y %y %H %M %S %j (day of year, 3 digits) %% and %#d / %#m (no
    // leading zero); other characters are copied. A null or invalid date gives the empty text.
    [[nodiscard]] std::string Format(const std::string& pattern) const;

    // Null dates sort before invalid ones, which sort before every valid one.
    std::strong_ordering operator<=>(const DateTime& other) const;
    bool operator==(const DateTime& other) const;

private:
    // Seconds from 30 December 1899 00:00, counted linearly (not in OLE's folded form).
    std::int64_t seconds_ = 0;
    Status status_ = Status::Null;
};
