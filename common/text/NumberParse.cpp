/*
 * Turns typed text into numbers: each reader trims spaces and tabs, checks the characters it
 * allows, then converts the whole rest and refuses any leftover, range error or failed conversion.
 */
#include "common/text/NumberParse.h"

#include "common/text/DecimalText.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <string>

std::string_view TrimBlanks(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::optional<double> ParseNumberField(std::string_view text)
{
    std::string body(TrimBlanks(text));
    if (body.empty())
        return std::nullopt;
    // Only a plain decimal form: no hexadecimal, infinity or not-a-number spellings.
    if (body.find_first_not_of("0123456789.,+-eE") != std::string::npos)
        return std::nullopt;
    // A comma stands for the point only when it is the sole separator: "1,5" becomes 1.5, while
    // "1.234,5" and "1,2,3" are refused.
    if (const auto comma = body.find(','); comma != std::string::npos) {
        if (body.find('.') != std::string::npos || body.find(',', comma + 1) != std::string::npos)
            return std::nullopt;
        body[comma] = '.';
    }
    // Cleared so that a stale ERANGE from an earlier call is not read as this one's.
    errno = 0;
    std::size_t used = 0;
    const double value = LeadingDecimal(body, &used);
    if (used != body.size() || errno == ERANGE || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> ParseWholeNumber(std::string_view text)
{
    const std::string_view body = TrimBlanks(text);
    const char* begin = body.data();
    const char* end = body.data() + body.size();
    // from_chars takes a '-' but no '+', so a '+' is stepped over here, and "+-5" is refused
    // rather than read as -5.
    if (begin != end && *begin == '+') {
        ++begin;
        if (begin != end && *begin == '-')
            return std::nullopt;
    }
    int value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (begin == end || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

std::optional<long long> ParseDigitCode(std::string_view text, int maxDigits)
{
    const std::string_view body = TrimBlanks(text);
    // Leading zeros count toward the limit: "007" needs a maxDigits of at least 3 and yields 7.
    if (body.empty() || static_cast<int>(body.size()) > maxDigits ||
        body.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    long long value = 0;
    const auto [ptr, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
    if (ec != std::errc() || ptr != body.data() + body.size())
        return std::nullopt;
    return value;
}
