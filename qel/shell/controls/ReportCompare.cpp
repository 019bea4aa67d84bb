/*
 * Compares report cell texts and reads leading numbers from them. Each comparison returns -1, 0 or
 * 1. The readers skip leading whitespace and an optional sign, then read up to the first character
 * that does not fit, and give 0 when no number starts the text, so any text can be compared. Dates
 * are compared by their year, month and day fields, each read with LeadingInteger.
 */
#include "qel/shell/controls/ReportCompare.h"

#include <charconv>
#include <limits>
#include <string>

namespace {

unsigned char FoldAscii(char c)
{
    const auto u = static_cast<unsigned char>(c);
    // Only ASCII letters fold; bytes of other characters compare by their unsigned value.
    return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view SkipSpace(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    return text.substr(i);
}

template <typename T>
int Sign(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// The integer value of up to count characters from pos, as a loose integer read would give
// for the part of the text that exists.
std::int64_t PartValue(std::string_view text, std::size_t pos, std::size_t count)
{
    if (pos >= text.size())
        return 0;
    return LeadingInteger(text.substr(pos, count));
}

} // namespace

int CompareTextNoCase(std::string_view a, std::string_view b)
{
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char ca = FoldAscii(a[i]);
        const unsigned char cb = FoldAscii(b[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // When one text is a prefix of the other, the shorter sorts first: "ab" before "abc".
    return Sign(a.size(), b.size());
}

int CompareDateStrings(std::string_view a, std::string_view b)
{
    if (a.empty() || b.empty())
        return Sign(!a.empty(), !b.empty());
    // Fields are read from fixed places (day at 0, month at 3, year at 6), so "05.03.2021" sorts
    // after "28.02.2021": the years tie and the months compare 3 against 2.
    if (int c = Sign(PartValue(a, 6, 4), PartValue(b, 6, 4)); c != 0)
        return c;
    if (int c = Sign(PartValue(a, 3, 2), PartValue(b, 3, 2)); c != 0)
        return c;
    return Sign(PartValue(a, 0, 2), PartValue(b, 0, 2));
}

std::int64_t LeadingInteger(std::string_view text)
{
    text = SkipSpace(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        const int digit = c - '0';
        // Stops before value * 10 + digit could pass the int64 maximum and saturates there; a
        // leading '-' then gives the negated maximum.
        if (value > (kMax - digit) / 10) {
            value = kMax;
            break;
        }
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

float LeadingNumber(std::string_view text)
{
    text = SkipSpace(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Only plain decimal notation counts; from_chars would also take "inf" or "nan".
    if (text.empty() || !((text.front() >= '0' && text.front() <= '9') || text.front() == '.'))
        return 0.0f;
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value,
                                        std::chars_format::general);
    // Too large a value reads as infinity, keeping its sign; a text such as "." alone fails to
    // parse and reads as 0.
    if (result.ec == std::errc::result_out_of_range)
        value = std::numeric_limits<double>::infinity();
    else if (result.ec != std::errc())
        value = 0.0;
    return static_cast<float>(negative ? -value : value);
}

double LeadingCommaNumber(std::string_view text)
{
    text = SkipSpace(text);
    std::string plain;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        if (text.front() == '-')
            plain.push_back('-');
        text.remove_prefix(1);
    }
    bool digits = false;
    bool decimals = false;
    // Example: "1.234,56" becomes "1234.56": each '.' before the comma is a thousands mark and is
    // skipped, the comma becomes the point, and a later '.' or ',' ends the number.
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            plain.push_back(c);
            digits = true;
        } else if (c == '.' && !decimals) {
            continue;  // between groups of thousands
        } else if (c == ',' && !decimals) {
            plain.push_back('.');
            decimals = true;
        } else {
            break;
        }
    }
    // A sign alone, or a text with no digit before the first other character, reads as 0.
    if (!digits)
        return 0.0;
    double value = 0.0;
    const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        return plain.front() == '-' ? -std::numeric_limits<double>::infinity()
                                    : std::numeric_limits<double>::infinity();
    return value;
}

int CompareLeadingIntegers(std::string_view a, std::string_view b)
{
    return Sign(LeadingInteger(a), LeadingInteger(b));
}

int CompareLeadingNumbers(std::string_view a, std::string_view b)
{
    // The values compare as float, so numbers that differ only beyond float precision compare
    // equal.
    return Sign(LeadingNumber(a), LeadingNumber(b));
}
