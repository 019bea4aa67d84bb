/*
 * Text rules for report parameters: trimming, reading whole numbers, the value of a stored
 * default, the id list of a dependent combo and the report file path. None of them touches a
 * widget or the database.
 */
#include "qel/admin/reports/ReportParameterValues.h"

#include "qel/data/DataAccess.h"

#include <cctype>
#include <climits>

namespace reports {

namespace {

// Strips C-locale blanks from both ends; "  7 " gives "7", and an all-blank text gives "".
std::string Trim(const std::string& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    return text.substr(begin, end - begin);
}

}  // namespace

bool HasDefault(const ReportParameter& row)
{
    return !row.default_param.empty();
}

int ParseWholeNumber(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Digits build up in a long long that is held at INT_MAX + 1, so a long run of digits cannot
    // overflow; that bound is kept so "-2147483648" negates to exactly INT_MIN, while
    // "99999999999" stops at 2147483648 and returns INT_MAX.
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

RaportValue DefaultValue(const ReportParameter& row)
{
    // Date, Text and Combo rows, and any kind number not in the enum, keep the stored text as it
    // is; only number edits and check boxes become an int.
    const auto kind = static_cast<ParameterKind>(row.id_tip_parametru);
    if (kind == ParameterKind::Number || kind == ParameterKind::CheckBox)
        return ParseWholeNumber(row.default_param);
    return row.default_param;
}

std::vector<int> ParseDependsOn(const std::string& text)
{
    std::vector<int> ids;
    std::size_t start = 0;
    // The loop runs only while another comma is found, so text after the last comma is never read:
    // "3,7" gives {3} and "3,7," gives {3,7}; empty items such as ",," are skipped, and a
    // non-numeric item reads as 0.
    for (std::size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
        const std::string item = Trim(text.substr(start, comma - start));
        if (!item.empty())
            ids.push_back(ParseWholeNumber(item));
        start = comma + 1;
    }
    return ids;
}

std::string ReportFilePath(const std::string& reportFolder, const std::string& code)
{
    std::string folder = reportFolder;
    // A trailing '/' is added once, so "rep" and "rep/" both give "rep/A" for code "A"; an empty
    // folder becomes "/".
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    // Both separators are tested; an empty code needs no test, because folder plus "" is already
    // the folder alone.
    const bool leaves = code.find('/') != std::string::npos || code.find('\\') != std::string::npos
        || code == "." || code == "..";
    return leaves ? folder : folder + code;
}

}  // namespace reports
