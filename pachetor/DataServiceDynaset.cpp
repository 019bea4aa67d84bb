/*
 * Reads a query's result out of the reply text by plain string search, with no XML parser. Open
 * posts the query; ReadRows logs and stops on an error, then ParseStructure takes the column names
 * from the STRUCTURE element and SeekRow makes the first row current. The current row is the byte
 * range [rowStart_, rowEnd_) of reply_. GetValue searches only inside that range, and GetInt and
 * GetString build on it. rowNumber_ 0 means there is no row: before Open, past the last row, or
 * after Close.
 */
#include "pachetor/DataServiceDynaset.h"

#include "pachetor/ServiceLog.h"
#include "pachetor/ServiceText.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

constexpr std::string_view kRowStart = "<ROW id=";
constexpr std::string_view kRowEnd = "</ROW>";

// The cast to unsigned char keeps std::toupper defined for bytes above 127.
std::string Upper(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Position of a start tag "<NAME" followed by '>', '/' or a blank, from `from` up to `limit`.
size_t FindStartTag(std::string_view text, std::string_view name, size_t from, size_t limit)
{
    const std::string open = "<" + std::string(name);
    size_t at = from;
    while ((at = text.find(open, at)) != std::string_view::npos && at < limit) {
        const size_t next = at + open.size();
        // The byte after the name must end it, so looking for "<ID" does not match "<IDX>"; a
        // match at the very end of the text is refused.
        if (next < text.size() && (text[next] == '>' || text[next] == '/' || std::isspace(static_cast<unsigned char>(text[next]))))
            return at;
        at = next;
    }
    return std::string_view::npos;
}

}  // namespace

int CDataServiceDynaset::Open(CDataServiceClient& client, const std::string& sql)
{
    return Open(client, client.GetParams(), sql);
}

int CDataServiceDynaset::Open(CDataServiceClient& client, const CDataServiceParams& params, const std::string& sql)
{
    // The query waits like the client's own requests, and a failed communication counts for
    // the client.
    waitHook_ = client.waitHook_;
    // Runs with the client's wait hook; a communication failure then stays set on the client,
    // because it is OR-ed in, never cleared.
    const int result = Open(params, sql);
    client.communicationFailed_ = client.communicationFailed_ || communicationFailed_;
    return result;
}

int CDataServiceDynaset::Open(const CDataServiceParams& params, const std::string& sql)
{
    // Reset before posting, so a failed post leaves IsEOF true and no columns.
    rowNumber_ = 0;
    columns_.clear();
    const int posted = Post(BuildBody("dynaset", sql, params.GetText()));
    if (posted != 1)
        return 0;
    return ReadRows(sql);
}

int CDataServiceDynaset::ReadRows(const std::string& sql)
{
    rowNumber_ = 0;
    columns_.clear();
    const std::string error = GetError();
    if (!error.empty()) {
        LogServiceError("R8ZK Eroare: OpenDynaset " + error + " SQL: " + sql);
        return 0;
    }
    value_.reserve(200);
    ParseStructure();
    // A reply with no rows still returns 1, with rowNumber_ left at 0.
    SeekRow(0);
    return 1;
}

void CDataServiceDynaset::ParseStructure()
{
    const std::string_view reply(reply_);
    const size_t start = reply.find("<STRUCTURE>");
    if (start == std::string_view::npos)
        return;
    const size_t end = reply.find("</STRUCTURE>", start);
    if (end == std::string_view::npos)
        return;
    // 11 is the length of "<STRUCTURE>". For "<STRUCTURE><ID/><NUME tip=1></NUME></STRUCTURE>" the
    // columns become ID and NUME; "/NUME" is skipped as a closing tag.
    const std::string content = Upper(reply.substr(start + 11, end - start - 11));
    size_t at = 0;
    while ((at = content.find('<', at)) != std::string::npos) {
        const size_t close = content.find('>', at);
        if (close == std::string::npos)
            break;
        std::string_view tag = std::string_view(content).substr(at + 1, close - at - 1);
        if (!tag.empty() && tag.front() != '/') {
            // With no blank or '/', npos makes substr take the whole tag.
            const size_t blank = tag.find_first_of(" \t\r\n/");
            columns_.emplace_back(tag.substr(0, blank));
        }
        at = close + 1;
    }
}

int CDataServiceDynaset::SeekRow(size_t from)
{
    const size_t at = reply_.find(kRowStart, from);
    if (at == std::string::npos) {
        rowNumber_ = 0;
        rowStart_ = rowEnd_ = reply_.size();
        return 0;
    }
    rowStart_ = at;
    const size_t end = reply_.find(kRowEnd, at);
    const size_t next = reply_.find(kRowStart, at + kRowStart.size());
    // A row missing its "</ROW>" ends where the next row starts; failing both, it ends at the end
    // of the reply.
    rowEnd_ = std::min(end == std::string::npos ? reply_.size() : end, next == std::string::npos ? reply_.size() : next);
    ++rowNumber_;
    return 1;
}

int CDataServiceDynaset::MoveNext()
{
    if (rowNumber_ == 0)
        return 0;
    // Searching from just past this row's own start tag keeps the same row from being found again.
    return SeekRow(rowStart_ + kRowStart.size());
}

void CDataServiceDynaset::Close()
{
    FreeReply();
    columns_.clear();
    rowNumber_ = 0;
    value_.clear();
}

std::optional<std::string> CDataServiceDynaset::GetValue(std::string_view column)
{
    if (rowNumber_ == 0)
        return std::nullopt;
    const std::string name = Upper(column);
    // Only a column named in STRUCTURE is looked up, even if the row holds an element of that
    // name.
    bool known = false;
    for (const std::string& c : columns_)
        known = known || c == name;
    if (!known)
        return std::nullopt;
    const std::string_view reply(reply_);
    const size_t open = FindStartTag(reply, name, rowStart_, rowEnd_);
    if (open == std::string_view::npos)
        return std::nullopt;
    const size_t openEnd = reply.find('>', open);
    if (openEnd == std::string_view::npos || openEnd >= rowEnd_)
        return std::nullopt;
    const std::string_view tag = reply.substr(open, openEnd - open + 1);
    std::string nullValue;
    // A NULL attribute with any value but FALSE, in any case, makes the value null.
    if (FindAttributeValue(tag, "NULL", nullValue) && Upper(nullValue) != "FALSE")
        return std::nullopt;
    // A self-closing element such as "<NUME/>" gives an empty value, not a null.
    if (tag.size() >= 2 && tag[tag.size() - 2] == '/')
        return std::string();
    const std::string closeTag = "</" + name + ">";
    const size_t close = reply.find(closeTag, openEnd);
    if (close == std::string_view::npos || close > rowEnd_)
        return std::nullopt;
    // Raw text, escapes still in, is kept in value_ and returned as a copy.
    value_.assign(reply.substr(openEnd + 1, close - openEnd - 1));
    return value_;
}

int CDataServiceDynaset::GetInt(std::string_view column)
{
    const auto value = GetValue(column);
    // Null, missing and empty all give -1, so a stored -1 looks the same; text that is not a
    // number gives 0 from atoi.
    if (!value || value->empty())
        return -1;
    return std::atoi(value->c_str());
}

std::string CDataServiceDynaset::GetString(std::string_view column)
{
    const auto value = GetValue(column);
    // Null and empty both come back as "".
    return value ? XmlUnescape(*value) : std::string();
}
