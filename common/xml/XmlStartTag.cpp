#include "common/xml/XmlStartTag.h"

#include "common/xml/XmlResult.h"
#include "common/xml/XmlText.h"

#include <array>

namespace tarvo::xml {
namespace {

constexpr auto npos = std::string_view::npos;

// The characters the scan after the name stops at; most of a tag is none of them.
constexpr std::array<bool, 256> kMarks = [] {
    std::array<bool, 256> marks{};
    for (const unsigned char c : {'<', '\'', '"', '=', ' '})
        marks[c] = true;
    return marks;
}();

} // namespace

int StartTagReader::Read(std::string_view tag, CXmlNode& node)
{
    tag_ = TrimView(tag);
    offset_ = static_cast<std::size_t>(tag_.data() - tag.data());
    values_.clear();
    names_.clear();
    failedQuote_ = npos;
    emptied_ = false;
    lessThanInside_ = false;

    // The quote is whichever of ' and " comes first in the whole tag (text before the '<'
    // included); the name starts after the first '<'.
    const std::size_t size = tag_.size();
    std::size_t firstQuote = npos;
    lt_ = npos;
    for (std::size_t i = 0; i < size && (firstQuote == npos || lt_ == npos); ++i) {
        const char c = tag_[i];
        if (firstQuote == npos && (c == '\'' || c == '"'))
            firstQuote = i;
        else if (lt_ == npos && c == '<')
            lt_ = i;
    }
    quote_ = firstQuote != npos ? tag_[firstQuote] : '"';
    if (lt_ == npos)
        return XML_NO_LESS_THAN;
    nameEnd_ = lt_ + 1;
    while (nameEnd_ < size && tag_[nameEnd_] != ' ')
        ++nameEnd_;
    const bool blank = nameEnd_ < size;
    if (!blank) {
        nameEnd_ = tag_.find('>', lt_ + 1);
        if (nameEnd_ == npos)
            return XML_NO_GREATER_THAN;
    }
    const std::string_view name = tag_.substr(lt_ + 1, nameEnd_ - lt_ - 1);
    lessThanInside_ = name.find('<') != npos;
    node.SetName(std::string(name));

    // One scan after the name finds the values (between successive pairs of quotes) and, outside
    // them, the names: from a blank to the next '=', the next name starting at the first blank
    // after that '='.
    emptied_ = true;
    bool inValue = false;
    bool seekingEquals = blank;
    bool seekingBlank = false;
    std::size_t valueStart = 0;
    std::size_t nameStart = nameEnd_ + 1;
    for (std::size_t i = nameEnd_ + 1; i < size; ++i) {
        const char c = tag_[i];
        if (!kMarks[static_cast<unsigned char>(c)])
            continue;
        if (c == '<')
            lessThanInside_ = true;
        if (inValue) {
            if (c == quote_) {
                values_.push_back({valueStart, i});
                inValue = false;
            }
        } else if (c == quote_) {
            inValue = true;
            valueStart = i + 1;
        } else if (seekingEquals && c == '=') {
            names_.push_back({nameStart, i});
            seekingEquals = false;
            seekingBlank = true;
        } else if (seekingBlank && c == ' ') {
            nameStart = i + 1;
            seekingEquals = true;
            seekingBlank = false;
        }
    }
    if (inValue) {
        failedQuote_ = valueStart - 1;
        return XML_NO_QUOTE;
    }
    if (names_.size() != values_.size())
        return XML_UNPAIRED;

    node.ReserveAttributes(values_.size());
    for (std::size_t i = 0; i < values_.size(); ++i) {
        const std::string_view value = tag_.substr(values_[i].begin, values_[i].end - values_[i].begin);
        std::string decoded;
        if (value.find('&') == npos) {
            decoded.assign(value);
        } else {
            decoded = DecodeEntities(value);
            Trim(decoded);
        }
        node.AppendAttribute(WithoutValues(names_[i].begin, names_[i].end), std::move(decoded));
    }
    // A value never ends right before the closing '>', so the '/' of "/>" is never inside one.
    return size >= 2 && tag_.substr(size - 2) == "/>" ? -1 : XML_SUCCESS;
}

std::string StartTagReader::WithoutValues(std::size_t begin, std::size_t end) const
{
    std::string out;
    std::size_t from = begin;
    for (const Span& value : values_) {
        if (value.end <= from)
            continue;
        if (value.begin >= end)
            break;
        out.append(tag_.substr(from, value.begin - from));
        from = value.end;
    }
    out.append(tag_.substr(from, end - from));
    return out;
}

std::string StartTagReader::FailedTagText() const
{
    if (!emptied_)
        return std::string(tag_);
    if (failedQuote_ == npos)
        return WithoutValues(0, tag_.size());
    return WithoutValues(0, failedQuote_) + std::string(tag_.substr(failedQuote_));
}

} // namespace tarvo::xml
