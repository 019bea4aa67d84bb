/*
 * Checks the text against the plain form in one pass, then rebuilds it with grouping points and a
 * decimal comma.
 */
#include "common/text/NumberFormat.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<std::string> WithDecimalComma(std::string_view plain)
{
    std::size_t i = (!plain.empty() && plain.front() == '-') ? 1 : 0;
    const std::size_t wholeBegin = i;
    while (i < plain.size() && IsDigit(plain[i]))
        ++i;
    const std::size_t wholeEnd = i;
    // A '-' alone, an empty text or ".5" has no whole digits and is refused.
    if (wholeEnd == wholeBegin)
        return std::nullopt;
    if (i < plain.size() && plain[i] == '.') {
        ++i;
        while (i < plain.size() && IsDigit(plain[i]))
            ++i;
    }
    if (i != plain.size())
        return std::nullopt;
    std::string out(plain.substr(0, wholeBegin));
    for (std::size_t k = wholeBegin; k < wholeEnd; ++k) {
        // A point goes before each digit that has a multiple of three digits after it: "1234567"
        // gets one before '2' and one before '5', giving "1.234.567".
        if (k > wholeBegin && (wholeEnd - k) % 3 == 0)
            out.push_back('.');
        out.push_back(plain[k]);
    }
    if (wholeEnd < plain.size()) {
        out.push_back(',');
        out.append(plain.substr(wholeEnd + 1));
    }
    return out;
}
