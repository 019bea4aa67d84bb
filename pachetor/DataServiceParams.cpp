/*
 * Builds a request's parameter list as text and indexes a list read back from a reply. text_ holds
 * the list without its closing marker. Each Add method formats its value and goes through
 * AddParam, which keeps the full list, end marker included, within kMaxText. GetText appends the
 * marker. LoadReply copies a reply's list, and IndexParams records each parameter's name, codes
 * and value span in entries_, which Find and GetValue search.
 */
#include "pachetor/DataServiceParams.h"

#include "common/text/DecimalText.h"
#include "pachetor/ServiceText.h"

#include <cstdlib>

int CDataServiceParams::AddParam(const std::string& name, int tipio, int tip, const std::string& value, bool null)
{
    // The name is inserted as given; any escaping of the value is the caller's.
    std::string param = "<PARAMETRU tipio=" + std::to_string(tipio) + " null=" + (null ? "1" : "0")
        + " tip=" + std::to_string(tip) + " nume=\"" + name + "\">" + value + std::string(kParamEnd);
    // Counts the "<PARAMETRI>" opening the first parameter adds. For an empty list and a 60-byte
    // parameter: 0+11+60+12 = 83, within 5120.
    const size_t start = text_.empty() ? kListStart.size() : 0;
    if (text_.size() + start + param.size() + kListEnd.size() > kMaxText)
        return 0;
    if (text_.empty())
        text_ = kListStart;
    text_ += param;
    // After an addition the index no longer covers the whole list, so it is dropped.
    entries_.clear();
    return 1;
}

int CDataServiceParams::AddString(const std::string& name, const std::string& value, int tipio, int tip)
{
    return AddParam(name, tipio, tip, XmlEscapeValue(value), false);
}

int CDataServiceParams::AddInt(const std::string& name, int value, int tipio, int tip)
{
    // The text stays "-1"; only the null attribute changes, and only with the flag on.
    return AddParam(name, tipio, tip, std::to_string(value), nullFlag_ && value == -1);
}

int CDataServiceParams::AddLong(const std::string& name, long value, int tipio, int tip)
{
    return AddParam(name, tipio, tip, std::to_string(value), nullFlag_ && value == -1);
}

int CDataServiceParams::AddDouble(const std::string& name, double value, int tipio, int tip)
{
    return AddParam(name, tipio, tip, FixedDecimalText(value, 6), false);
}

int CDataServiceParams::AddDate(const std::string& name, const DateTime& value, int tipio, int tip)
{
    return AddParam(name, tipio, tip, FormatServiceDate(value), nullFlag_ && !value.IsValid());
}

void CDataServiceParams::SetNull(const std::string& name)
{
    // Only the first parameter whose tag ends with exactly this name is changed.
    const std::string marker = " nume=\"" + name + "\">";
    const size_t at = text_.find(marker);
    if (at == std::string::npos)
        return;
    const size_t tagStart = text_.rfind("<PARAMETRU", at);
    if (tagStart == std::string::npos)
        return;
    const size_t null = text_.find(" null=", tagStart);
    // The null attribute must lie inside that same tag, not in a later one.
    if (null == std::string::npos || null > at)
        return;
    const size_t value = null + 6;
    size_t end = value;
    // The old value runs to the next blank, so "null=0 tip=2" becomes "null=1 tip=2".
    while (end < at && text_[end] != ' ')
        ++end;
    text_.replace(value, end - value, "1");
}

std::string CDataServiceParams::GetText() const
{
    if (text_.empty())
        return std::string(kListStart) + std::string(kListEnd);
    return text_ + std::string(kListEnd);
}

void CDataServiceParams::Clear()
{
    text_.clear();
    entries_.clear();
}

void CDataServiceParams::LoadReply(std::string_view reply)
{
    Clear();
    const size_t start = reply.find(kListStart);
    if (start == std::string_view::npos)
        return;
    size_t end = reply.find(kListEnd, start);
    // Without an end marker the list runs to the end of the reply.
    end = end == std::string_view::npos ? reply.size() : end;
    std::string_view list = reply.substr(start, end - start);
    if (list.size() + kListEnd.size() > kMaxText)
        list = list.substr(0, kMaxText - kListEnd.size());
    text_ = std::string(list);
    IndexParams();
}

void CDataServiceParams::IndexParams()
{
    entries_.clear();
    size_t at = 0;
    while ((at = text_.find("<PARAMETRU", at)) != std::string::npos) {
        const size_t tagEnd = text_.find('>', at);
        if (tagEnd == std::string::npos)
            break;
        const std::string_view tag = std::string_view(text_).substr(at, tagEnd - at + 1);
        Entry entry;
        // Text that is not a number gives 0 from atoi.
        entry.tipio = std::atoi(GetAttributeValue(tag, "tipio").c_str());
        entry.null = std::atoi(GetAttributeValue(tag, "null").c_str());
        entry.tip = std::atoi(GetAttributeValue(tag, "tip").c_str());
        entry.name = GetAttributeValue(tag, "nume");
        entry.valuePos = tagEnd + 1;
        // A value without "</PARAMETRU>" runs to the end of the text.
        size_t close = text_.find(kParamEnd, entry.valuePos);
        if (close == std::string::npos)
            close = text_.size();
        entry.valueLength = close - entry.valuePos;
        entries_.push_back(std::move(entry));
        at = close;
    }
}

const CDataServiceParams::Entry* CDataServiceParams::Find(std::string_view name) const
{
    // Exact, case-sensitive match; the first entry wins, and the pointer lasts until entries_
    // changes.
    for (const Entry& entry : entries_)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

std::string CDataServiceParams::GetValue(std::string_view name) const
{
    const Entry* entry = Find(name);
    if (!entry)
        return {};
    return XmlUnescape(std::string_view(text_).substr(entry->valuePos, entry->valueLength));
}
