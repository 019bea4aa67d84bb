/*
 * Moves report parameter values between their forms. ConvertValue coerces a RaportValue variant to
 * a declared ParamType using the local parsers. ParseValueText feeds definition texts through it,
 * FormatValue renders a value for the header, and BindValue puts it into database parameters. Each
 * treats the empty variant as NULL.
 */
#include "prinvex/ReportValues.h"

#include "common/db/DbParams.h"
#include "prinvex/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace prinvex {
namespace {

std::string Trim(const std::string& text)
{
    // Only spaces, tabs, CR and LF are stripped; an all-blank text gives an empty string.
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool ParseInt(const std::string& text, int& value)
{
    std::string t = Trim(text);
    // from_chars rejects a leading '+', so it is dropped here; a text that is only "+" becomes
    // empty and fails.
    if (!t.empty() && t[0] == '+')
        t.erase(0, 1);
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // The whole trimmed text must be consumed, so "12a" fails, and so does an out-of-range result.
    return !t.empty() && ec == std::errc() && end == t.data() + t.size();
}

bool ParseNumber(const std::string& text, double& value)
{
    std::string t = Trim(text);
    // A decimal comma is accepted, so "3,5" reads as 3.5, while "1.234,5" stops at the second dot
    // and fails.
    for (char& c : t)
        if (c == ',')
            c = '.';
    if (!t.empty() && t[0] == '+')
        t.erase(0, 1);
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // from_chars also reads inf and nan spellings; isfinite refuses them.
    return !t.empty() && ec == std::errc() && end == t.data() + t.size() && std::isfinite(value);
}

bool ParseDate(const std::string& text, bool withTime, DateTime& value)
{
    static const char* const dateOnly[] = {"%d.%m.%Y", "%Y-%m-%d", "%d/%m/%Y"};
    static const char* const dateTime[] = {"%d.%m.%Y %H:%M:%S", "%d.%m.%Y %H:%M", "%Y-%m-%d %H:%M:%S",
        "%Y-%m-%dT%H:%M:%S", "%d/%m/%Y %H:%M:%S"};
    // Full date-time patterns are tried first, then plain dates, so a date-time parameter also
    // accepts a bare date.
    if (withTime) {
        for (const char* pattern : dateTime) {
            value = DateTime::Parse(text, pattern);
            if (value.IsValid())
                return true;
        }
    }
    for (const char* pattern : dateOnly) {
        value = DateTime::Parse(text, pattern);
        if (value.IsValid())
            return true;
    }
    return false;
}

std::string NumberText(double value)
{
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    // This is the shortest round-trip form, e.g. 0.1 as "0.1"; a failed conversion yields an empty
    // text.
    return ec == std::errc() ? std::string(buf, end) : std::string();
}

}  // namespace

bool ConvertValue(const RaportValue& in, ParamType type, RaportValue& out)
{
    if (std::holds_alternative<std::monostate>(in)) {
        out = std::monostate{};
        return true;
    }
    switch (type) {
    case ParamType::Text:
        if (const auto* s = std::get_if<std::string>(&in))
            out = *s;
        else if (const auto* i = std::get_if<int>(&in))
            out = std::to_string(*i);
        else if (const auto* d = std::get_if<double>(&in))
            out = NumberText(*d);
        else
            out = std::get<DateTime>(in).Format("%d.%m.%Y");
        return true;
    case ParamType::Int:
    case ParamType::Bool: {
        int v = 0;
        if (const auto* i = std::get_if<int>(&in))
            v = *i;
        else if (const auto* d = std::get_if<double>(&in)) {
            // A double is taken only when it is whole and within int's magnitude: 3.0 gives 3,
            // while 3.5, 3e10 or NaN fail.
            if (!(std::trunc(*d) == *d) || std::fabs(*d) > std::numeric_limits<int>::max())
                return false;
            v = static_cast<int>(*d);
        } else if (const auto* s = std::get_if<std::string>(&in)) {
            if (!ParseInt(*s, v))
                return false;
        } else
            return false;
        // Bool collapses any nonzero value to 1, so 5 is stored as 1.
        out = type == ParamType::Bool ? (v != 0 ? 1 : 0) : v;
        return true;
    }
    case ParamType::Number: {
        double v = 0.0;
        if (const auto* i = std::get_if<int>(&in))
            v = *i;
        else if (const auto* d = std::get_if<double>(&in))
            v = *d;
        else if (const auto* s = std::get_if<std::string>(&in)) {
            if (!ParseNumber(*s, v))
                return false;
        } else
            return false;
        out = v;
        return true;
    }
    case ParamType::Date:
    case ParamType::DateTime: {
        DateTime v;
        if (const auto* dt = std::get_if<DateTime>(&in))
            v = *dt;
        else if (const auto* s = std::get_if<std::string>(&in)) {
            if (!ParseDate(*s, type == ParamType::DateTime, v))
                return false;
        } else
            return false;
        // This also refuses an invalid DateTime passed in directly.
        if (!v.IsValid())
            return false;
        // A Date parameter keeps only the day part of the value.
        out = type == ParamType::Date ? v.DatePart() : v;
        return true;
    }
    }
    return false;
}

bool ParseValueText(const std::string& text, ParamType type, RaportValue& out)
{
    // Blank text means NULL for non-text types, but a Text default keeps its spaces as written.
    if (type != ParamType::Text && Trim(text).empty()) {
        out = std::monostate{};
        return true;
    }
    return ConvertValue(RaportValue(text), type, out);
}

std::string FormatValue(const RaportValue& value, ParamType type)
{
    if (std::holds_alternative<std::monostate>(value))
        return {};
    if (const auto* s = std::get_if<std::string>(&value))
        return *s;
    if (const auto* i = std::get_if<int>(&value))
        return type == ParamType::Bool ? (*i ? "Da" : "Nu") : std::to_string(*i);
    if (const auto* d = std::get_if<double>(&value))
        return GroupedNumberTrimmed(*d, 6);
    const DateTime& dt = std::get<DateTime>(value);
    return dt.Format(type == ParamType::DateTime ? "%d.%m.%Y %H:%M" : "%d.%m.%Y");
}

void BindValue(CDbParams& params, const std::string& name, ParamType type, const RaportValue& value)
{
    const bool isNull = std::holds_alternative<std::monostate>(value);
    switch (type) {
    case ParamType::Text:
        // The value must already hold the declared type, as ConvertValue leaves it; otherwise
        // std::get throws std::bad_variant_access.
        params.AddString(name, isNull ? std::string() : std::get<std::string>(value));
        break;
    case ParamType::Int:
    case ParamType::Bool:
        params.AddInt(name, isNull ? 0 : std::get<int>(value));
        break;
    case ParamType::Number:
        params.AddDouble(name, isNull ? 0.0 : std::get<double>(value));
        break;
    case ParamType::Date:
    case ParamType::DateTime:
        params.AddDate(name, isNull ? DateTime() : std::get<DateTime>(value));
        break;
    }
    // A NULL is first added as a typed placeholder and then marked null, so the parameter keeps
    // its declared type.
    if (isNull)
        params.SetNull(name);
}

}  // namespace prinvex
