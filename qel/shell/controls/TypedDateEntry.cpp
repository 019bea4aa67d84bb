/*
 * Turns keys typed into a date picker into day, month and year digit strings, read against the
 * shown date. Every accepted key is kept in keys_. Erase and the rereading from the day do not
 * undo a step: they reset the state and feed the kept keys through Type again, so automatic moves
 * and padding are recomputed.
 */
#include "qel/shell/controls/TypedDateEntry.h"

namespace {

constexpr int kYearDigits = 4;
// A whole date typed from the day starts with a day of one or two digits.
constexpr int kLongestDay = 2;
// Every month has at least this many days, so FinalDate never steps a day below it.
constexpr int kShortestMonth = 28;

int MostOf(DatePart part)
{
    return part == DatePart::Day ? 31 : 12;
}

int DigitsOf(DatePart part)
{
    return part == DatePart::Year ? kYearDigits : 2;
}

int NumberOf(const std::string& digits)
{
    int value = 0;
    for (const char digit : digits)
        value = value * 10 + (digit - '0');
    return value;
}

// A two-digit year as the date reader takes it: below 50 this century, else the last one.
int FullYear(int twoDigits)
{
    // For example, 49 gives 2049 and 50 gives 1950.
    return twoDigits < 50 ? 2000 + twoDigits : 1900 + twoDigits;
}

}  // namespace

bool TypedDateEntry::IsSeparator(char key)
{
    return key == '.' || key == '/' || key == '-' || key == ',';
}

void TypedDateEntry::Begin(DatePart part, const DateTime& shown)
{
    shown_ = shown;
    active_ = true;
    Replay(part, {});
}

void TypedDateEntry::End()
{
    active_ = false;
}

void TypedDateEntry::Replay(DatePart startPart, const std::string& keys)
{
    // Type appends each key it accepts to keys_ again, so refused keys drop out of the replay.
    startPart_ = startPart;
    part_ = startPart;
    keys_.clear();
    typed_ = {};
    partSelected_ = true;
    movedByItself_ = false;
    for (const char key : keys)
        Type(key);
}

bool TypedDateEntry::Type(char key)
{
    return IsDigit(key) ? TypeDigit(key) : IsSeparator(key) && TypeSeparator();
}

bool TypedDateEntry::Erase()
{
    if (keys_.empty())
        return false;
    // Suppose a day "4" was padded to "04" and moved on to the month. Replaying no keys brings the
    // entry back to an empty day.
    Replay(startPart_, keys_.substr(0, keys_.size() - 1));
    return true;
}

bool TypedDateEntry::TypeDigit(char key)
{
    std::string& digits = Typed(part_);
    if (part_ == DatePart::Year) {
        if (static_cast<int>(digits.size()) == kYearDigits) {
            if (startPart_ == DatePart::Day)
                return false;
            // Begun on the year, "1512" then "2" is reread from the day as day 15, month 12 and
            // year "2".
            RetypeFromDay(keys_ + key);
            return true;
        }
        digits.push_back(key);
        keys_.push_back(key);
        partSelected_ = false;
        movedByItself_ = false;
        return true;
    }
    const std::string longer = digits + key;
    const int value = NumberOf(longer);
    // A second digit that makes 00 or passes 31 or 12 is refused, as with "3" then "5" in the day.
    if (longer.size() == 2 && (value == 0 || value > MostOf(part_)))
        return false;
    digits = longer;
    keys_.push_back(key);
    partSelected_ = false;
    movedByItself_ = false;
    // "4" can only be day 04 and "2" only month 02: no second digit could follow.
    if (longer.size() == 2 || value * 10 > MostOf(part_)) {
        digits = longer.size() == 2 ? longer : "0" + longer;
        MoveOn();
        movedByItself_ = true;
    }
    return true;
}

bool TypedDateEntry::TypeSeparator()
{
    const std::string& digits = Typed(part_);
    if (part_ == DatePart::Year) {
        const int count = static_cast<int>(digits.size());
        if (startPart_ != DatePart::Day && count > 0 && count <= kLongestDay) {
            // Begun on the year, "1." becomes day 01 and the entry moves on to the month.
            RetypeFromDay(keys_ + '.');
            return true;
        }
        // Otherwise the separator is only recorded, so that Erase takes it back.
        keys_.push_back('.');
        return true;
    }
    if (digits.empty()) {
        // Any separator is stored as '.'. An empty part passed over keeps the shown value.
        keys_.push_back('.');
        // The part before was full and the picker moved on by itself: the separator that
        // follows belongs to that part.
        if (movedByItself_)
            movedByItself_ = false;
        else
            MoveOn();
        return true;
    }
    if (NumberOf(digits) == 0)
        return false;
    if (digits.size() == 1)
        Typed(part_) = "0" + digits;
    keys_.push_back('.');
    MoveOn();
    return true;
}

void TypedDateEntry::MoveOn()
{
    // The year is the last part, so moving on from it stays there.
    part_ = part_ == DatePart::Day ? DatePart::Month : DatePart::Year;
    partSelected_ = true;
}

void TypedDateEntry::RetypeFromDay(const std::string& keys)
{
    Replay(DatePart::Day, keys);
}

std::string TypedDateEntry::PartText(DatePart part) const
{
    const std::string& digits = Typed(part);
    if (!digits.empty())
        return digits;
    switch (part) {
    case DatePart::Day:
        return shown_.Format("%d");
    case DatePart::Month:
        return shown_.Format("%m");
    case DatePart::Year:
        break;
    }
    return shown_.Format("%Y");
}

std::string TypedDateEntry::Text() const
{
    return PartText(DatePart::Day) + "." + PartText(DatePart::Month) + "." + PartText(DatePart::Year);
}

TypedDateEntry::Caret TypedDateEntry::CaretAt() const
{
    int start = 0;
    for (const DatePart before : {DatePart::Day, DatePart::Month}) {
        if (before == part_)
            break;
        start += static_cast<int>(PartText(before).size()) + 1;
    }
    if (partSelected_)
        return {start, static_cast<int>(PartText(part_).size())};
    return {start + static_cast<int>(Typed(part_).size()), 0};
}

int TypedDateEntry::PartValue(DatePart part) const
{
    const std::string& digits = Typed(part);
    const int typed = NumberOf(digits);
    switch (part) {
    case DatePart::Day:
        return typed > 0 ? typed : shown_.day();
    case DatePart::Month:
        return typed > 0 ? typed : shown_.month();
    case DatePart::Year:
        break;
    }
    // A year of one or three digits, or four that make no valid date, falls back to the shown
    // year.
    if (digits.size() == 2)
        return FullYear(typed);
    if (static_cast<int>(digits.size()) == kYearDigits && DateTime(typed, 1, 1).IsValid())
        return typed;
    return shown_.year();
}

std::optional<DateTime> TypedDateEntry::CompleteDate() const
{
    for (const DatePart part : {DatePart::Day, DatePart::Month, DatePart::Year}) {
        const std::string& digits = Typed(part);
        if (!digits.empty() && static_cast<int>(digits.size()) != DigitsOf(part))
            return std::nullopt;
    }
    // After the check above the year is empty or four digits, so it is taken as typed.
    const std::string& year = Typed(DatePart::Year);
    const int y = year.empty() ? shown_.year() : NumberOf(year);
    const DateTime date(y, PartValue(DatePart::Month), PartValue(DatePart::Day));
    if (!date.IsValid())
        return std::nullopt;
    return date;
}

DateTime TypedDateEntry::FinalDate() const
{
    const int year = PartValue(DatePart::Year);
    const int month = PartValue(DatePart::Month);
    int day = PartValue(DatePart::Day);
    // For example, 31 with month 2 of 2024 steps down to 29. If even the 28th is not valid, the
    // shown date is kept.
    while (day > kShortestMonth && !DateTime(year, month, day).IsValid())
        --day;
    const DateTime date(year, month, day);
    return date.IsValid() ? date : shown_;
}
