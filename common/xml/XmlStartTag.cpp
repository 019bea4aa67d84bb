#include "common/xml/XmlStartTag.h"

#include "common/xml/XmlResult.h"
#include "common/xml/XmlScan.h"
#include "common/xml/XmlText.h"


namespace tarvo::xml {
namespace {

constexpr auto npos = std::string_view::npos;

bool Contains(std::string_view text, char c) { return FindByte(text.data(), text.data() + text.size(), c) != nullptr; }

} // namespace

int StartTagReader::Read(std::string_view tag, CXmlNode& node, XmlTreeBuilder& builder)
{
    tag_ = TrimView(tag);
    offset_ = static_cast<std::size_t>(tag_.data() - tag.data());
    values_.clear();
    names_.clear();
    failedQuote_ = npos;
    emptied_ = false;
    lessThanInside_ = false;

    // Scans work on locals: the vectors written on the way would otherwise make the compiler
    // reload the tag at every character.
    const char* const begin = tag_.data();
    const std::size_t size = tag_.size();
    const char* const end = begin + size;

    // The quote is whichever of ' and " comes first in the whole tag (text before the '<'
    // included); the name starts after the first '<'.
    const char* firstQuote = FindAnyOf(begin, end, '\'', '"');
    const char* lt = FindByte(begin, end, '<');
    const char quote = firstQuote != nullptr ? *firstQuote : '"';
    quote_ = quote;
    if (lt == nullptr)
        return XML_NO_LESS_THAN;
    lt_ = static_cast<std::size_t>(lt - begin);
    const char* nameEnd = FindByte(lt + 1, end, ' ');
    const bool blank = nameEnd != nullptr;
    if (!blank) {
        nameEnd = FindByte(lt + 1, end, '>');
        if (nameEnd == nullptr)
            return XML_NO_GREATER_THAN;
    }
    nameEnd_ = static_cast<std::size_t>(nameEnd - begin);
    XmlTreeBuilder::SetName(node, {lt + 1, static_cast<std::size_t>(nameEnd - lt - 1)});
    // In the name or anywhere after it, a value included.
    lessThanInside_ = FindByte(lt + 1, end, '<') != nullptr;

    // One scan after the name finds the values (between successive pairs of quotes) and, outside
    // them, the names: from a blank to the next '=', the next name starting at the first blank
    // after that '='.
    emptied_ = true;
    bool inValue = false;
    bool seekingEquals = blank;
    bool seekingBlank = false;
    std::size_t valueStart = 0;
    std::size_t nameStart = nameEnd_ + 1;
    for (const char* p = nameEnd + 1; p < end; ++p) {
        const char c = *p;
        if (c == quote) {
            valueStart = static_cast<std::size_t>(p + 1 - begin);
            const char* close = FindByte(p + 1, end, quote);
            if (close == nullptr) {
                inValue = true;
                break;
            }
            values_.push_back({valueStart, static_cast<std::size_t>(close - begin)});
            p = close;
        } else if (seekingEquals && c == '=') {
            names_.push_back({nameStart, static_cast<std::size_t>(p - begin)});
            seekingEquals = false;
            seekingBlank = true;
        } else if (seekingBlank && c == ' ') {
            nameStart = static_cast<std::size_t>(p + 1 - begin);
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

    if (!values_.empty()) {
        XmlAttribute* attributes = builder.NewAttributes(values_.size());
        for (std::size_t i = 0; i < values_.size(); ++i) {
            std::string_view value = tag_.substr(values_[i].begin, values_[i].end - values_[i].begin);
            if (Contains(value, '&')) {
                char* decoded = builder.NewText(value.size());
                value = TrimView({decoded, DecodeEntitiesInto(value, decoded)});
            }
            XmlTreeBuilder::PlaceAttribute(attributes + i, AttributeName(names_[i].begin, names_[i].end, builder), value);
        }
        XmlTreeBuilder::SetAttributes(node, attributes, values_.size());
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

std::string_view StartTagReader::AttributeName(std::size_t begin, std::size_t end, XmlTreeBuilder& builder) const
{
    for (const Span& value : values_) {
        if (value.begin >= end)
            break;
        if (value.end > begin)
            return builder.Keep(WithoutValues(begin, end));
    }
    return tag_.substr(begin, end - begin);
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
