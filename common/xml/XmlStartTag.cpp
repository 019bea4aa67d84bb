#include "common/xml/XmlStartTag.h"

#include "common/xml/XmlResult.h"
#include "common/xml/XmlText.h"

namespace tarvo::xml {
namespace {

constexpr auto npos = std::string_view::npos;

} // namespace

int StartTagReader::Read(std::string_view tag, CXmlNode& node)
{
    tag_ = TrimView(tag);
    values_.clear();
    names_.clear();
    failedQuote_ = npos;
    emptied_ = false;

    const std::size_t apostrophe = tag_.find('\'');
    const std::size_t doubleQuote = tag_.find('"');
    quote_ = apostrophe != npos && (doubleQuote == npos || apostrophe < doubleQuote) ? '\'' : '"';

    const std::size_t lt = tag_.find('<');
    if (lt == npos)
        return XML_NO_LESS_THAN;
    nameEnd_ = tag_.find(' ', lt + 1);
    const bool blank = nameEnd_ != npos;
    if (!blank) {
        nameEnd_ = tag_.find('>', lt + 1);
        if (nameEnd_ == npos)
            return XML_NO_GREATER_THAN;
    }
    node.SetName(std::string(tag_.substr(lt + 1, nameEnd_ - lt - 1)));

    // Values first, so that blanks and '=' inside them do not disturb the names.
    emptied_ = true;
    for (std::size_t from = nameEnd_;;) {
        const std::size_t open = tag_.find(quote_, from);
        if (open == npos)
            break;
        const std::size_t close = tag_.find(quote_, open + 1);
        if (close == npos) {
            failedQuote_ = open;
            return XML_NO_QUOTE;
        }
        values_.push_back({open + 1, close});
        from = close + 1;
    }

    if (blank) {
        std::size_t nextValue = 0;
        for (std::size_t b = nameEnd_; b != npos;) {
            const std::size_t eq = FindOutsideValues('=', b, nextValue);
            if (eq == npos)
                break;
            names_.push_back({b + 1, eq});
            b = FindOutsideValues(' ', eq, nextValue);
        }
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
    return tag_.size() >= 2 && tag_.substr(tag_.size() - 2) == "/>" ? -1 : XML_SUCCESS;
}

std::size_t StartTagReader::FindOutsideValues(char c, std::size_t from, std::size_t& nextValue) const
{
    for (;;) {
        const std::size_t hit = tag_.find(c, from);
        if (hit == npos)
            return npos;
        while (nextValue < values_.size() && values_[nextValue].end < hit)
            ++nextValue;
        if (nextValue < values_.size() && values_[nextValue].begin <= hit)
            from = values_[nextValue].end; // inside a value: go on after its closing quote
        else
            return hit;
    }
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
