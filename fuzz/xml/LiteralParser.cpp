/*
 * Reads a restricted XML text with plain string searches into a tree of CXmlNode. Parse strips
 * comments, checks the prolog and takes its encoding, then reads the root start tag.
 * ReadContentLiterally then splits the root's content into children, matching start and end tags
 * by name and nesting count, and recurses into each child. Every start tag goes through
 * ReadStartTagLiterally. LiteralParse collects the tree, the number of tags tried and, on a
 * refusal, the original and rewritten tag.
 */
#include "fuzz/xml/LiteralParser.h"

#include "common/xml/XmlResult.h"
#include "common/xml/XmlText.h"

#include <cctype>
#include <vector>

namespace {

constexpr auto npos = std::string::npos;

// The start-tag rule written out on its own, so that the document reader's start-tag code is
// checked against it rather than shared with it.
int ReadStartTagLiterally(std::string& tag, CXmlNode& node)
{
    tarvo::xml::Trim(tag);
    const std::size_t apostrophe = tag.find('\'');
    const std::size_t doubleQuote = tag.find('"');
    // Only the quote that appears first in the tag delimits values, so in <a x='say "hi"'> the
    // double quotes are plain value text.
    const char quote = apostrophe != npos && (doubleQuote == npos || apostrophe < doubleQuote) ? '\'' : '"';

    const std::size_t lt = tag.find('<');
    if (lt == npos)
        return XML_NO_LESS_THAN;
    // Only a space ends the name here; with no space the name runs to '>', and attribute reading
    // is skipped because blank is false.
    std::size_t nameEnd = tag.find(' ', lt + 1);
    const bool blank = nameEnd != npos;
    if (!blank) {
        nameEnd = tag.find('>', lt + 1);
        if (nameEnd == npos)
            return XML_NO_GREATER_THAN;
    }
    node.SetName(tag.substr(lt + 1, nameEnd - lt - 1));

    // Values first, each replaced by an empty pair of quotes, so that blanks and '=' inside them
    // do not disturb the names.
    std::vector<std::string> values;
    // emptied is rebuilt from the name's end on, with each value cut down to an empty pair of
    // quotes.
    std::string emptied(tag, 0, nameEnd);
    std::size_t from = nameEnd;
    for (;;) {
        const std::size_t open = tag.find(quote, from);
        if (open == npos)
            break;
        emptied.append(tag, from, open + 1 - from);
        const std::size_t close = tag.find(quote, open + 1);
        // On an unclosed quote, tag is left holding the rewritten part plus the rest from the open
        // quote, for the caller's report.
        if (close == npos) {
            emptied.append(tag, open + 1);
            tag = std::move(emptied);
            return XML_NO_QUOTE;
        }
        values.push_back(tag.substr(open + 1, close - open - 1));
        emptied.push_back(quote);
        from = close + 1;
    }
    emptied.append(tag, from);
    tag = std::move(emptied);

    // Each name stands between a blank and the next '='; the next one starts at the first blank
    // after that '='.
    std::vector<std::string> names;
    // Example: the emptied tag "<a x='' y=''>" has nameEnd 2. The '=' at 4 gives "x" and the next
    // space is at 7. The '=' at 9 gives "y", then no space is left and the loop ends.
    for (std::size_t b = blank ? nameEnd : npos; b != npos;) {
        const std::size_t eq = tag.find('=', b);
        if (eq == npos)
            break;
        names.push_back(tag.substr(b + 1, eq - b - 1));
        b = tag.find(' ', eq);
    }
    // An unquoted value (x=1) or a quoted value without a name both leave the counts unequal, and
    // the tag is refused.
    if (names.size() != values.size())
        return XML_UNPAIRED;
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string value = std::move(values[i]);
        // Only values holding '&' are decoded and then trimmed; all other values keep their
        // blanks.
        if (value.find('&') != npos) {
            value = tarvo::xml::DecodeEntities(value);
            tarvo::xml::Trim(value);
        }
        node.AppendAttribute(std::move(names[i]), std::move(value));
    }
    // The result is -1 for a self-closing tag, which callers take as a finished element with no
    // content.
    return tag.size() >= 2 && tag.compare(tag.size() - 2, 2, "/>") == 0 ? -1 : XML_SUCCESS;
}

int ReadContentLiterally(const std::string& text, CXmlNode& node, bool trimText, LiteralParse& out)
{
    std::size_t pos = 0;
    for (;;) {
        const std::size_t gt = text.find('>', pos);
        if (gt == npos)
            break;
        const std::string candidate = text.substr(pos, gt + 1 - pos);
        auto child = std::make_unique<CXmlNode>();
        std::string tag = candidate;
        ++out.tags;
        const int result = ReadStartTagLiterally(tag, *child);
        // A positive result is an error: both the candidate and the rewritten tag are recorded,
        // and the error ends the whole parse.
        if (result > 0) {
            out.reports.push_back(candidate);
            out.reports.push_back(tag);
            return result;
        }
        if (result < 0) {
            node.AppendChild(std::move(child));
            pos = text.find("/>", pos) + 2;
            continue;
        }
        const std::string name(child->GetName());
        int count = 1;
        std::size_t endTag = npos;
        // Each later "<name" followed by a space or '>' raises the count, and each "</name>"
        // lowers it. The end tag is where the count reaches zero, so in "<b><b></b></b>" the outer
        // b ends at the second "</b>".
        for (std::size_t p = text.find(name, gt + 1); p != npos; p = text.find(name, p + 1)) {
            const std::size_t after = p + name.size();
            if (after >= text.size())
                break;
            if (p >= 1 && text[p - 1] == '<' && (text[after] == ' ' || text[after] == '>')) {
                ++count;
            } else if (p >= 2 && text[p - 2] == '<' && text[p - 1] == '/' && text[after] == '>') {
                if (--count == 0) {
                    endTag = p - 2;
                    break;
                }
            }
        }
        if (endTag == npos)
            return XML_MALFORMED;
        // The content is exactly what lies between the start tag's '>' and the matched end tag's
        // '<'.
        const std::string content = text.substr(gt + 1, endTag - gt - 1);
        const int inner = ReadContentLiterally(content, *child, trimText, out);
        if (inner != XML_SUCCESS)
            return inner;
        node.AppendChild(std::move(child));
        pos = text.find('>', endTag) + 1;
    }
    // Text is set only when the content holds no '<', so an element with children gets no text.
    if (text.empty() || text.find('<') != npos)
        return XML_SUCCESS;
    std::string value = text;
    if (trimText)
        tarvo::xml::Trim(value);
    if (value.find('&') != npos) {
        value = tarvo::xml::DecodeEntities(value);
        if (trimText)
            tarvo::xml::Trim(value);
    }
    node.SetText(value);
    return XML_SUCCESS;
}

int Parse(std::string& text, bool trimText, LiteralParse& out)
{
    if (text.empty())
        return XML_EMPTY;
    // Comments are removed first, and the search resumes where the cut was made so that adjacent
    // comments are found; an unclosed comment is malformed.
    for (std::size_t from = 0;;) {
        const std::size_t open = text.find("<!--", from);
        if (open == npos)
            break;
        const std::size_t close = text.find("-->", open + 4);
        if (close == npos)
            return XML_MALFORMED;
        text.erase(open, close + 3 - open);
        from = open;
    }
    const std::size_t prologEnd = text.find('>');
    if (prologEnd == npos)
        return XML_MALFORMED;
    std::string prolog = text.substr(0, prologEnd + 1);
    tarvo::xml::Trim(prolog);
    // The prolog is lower-cased and its double quotes are turned into apostrophes, so <?XML
    // Version="1.0"?> still matches and the encoding is read between apostrophes.
    for (char& c : prolog)
        c = c == '"' ? '\'' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (prolog.find("<?xml version=") == npos)
        return XML_MALFORMED;
    const std::size_t key = prolog.find("encoding=");
    if (key == npos) {
        out.encoding = "windows-1250";
    } else {
        const std::size_t open = prolog.find('\'', key + 9);
        // The closing apostrophe is sought from open + 2, so the encoding value always holds at
        // least one character.
        const std::size_t close = open == npos ? npos : prolog.find('\'', open + 2);
        if (close == npos)
            return XML_MALFORMED;
        out.encoding = prolog.substr(open + 1, close - open - 1);
    }
    text.erase(0, prologEnd + 1);
    const std::size_t rootEnd = text.find('>');
    if (rootEnd == npos)
        return XML_NO_GREATER_THAN;
    std::string rootTag = text.substr(0, rootEnd + 1);
    text.erase(0, rootEnd + 1);
    out.root = std::make_unique<CXmlNode>();
    ++out.tags;
    const int result = ReadStartTagLiterally(rootTag, *out.root);
    // A self-closing root completes the document, and any text after it is not read.
    if (result < 0)
        return XML_SUCCESS;
    if (result != XML_SUCCESS)
        return result;
    // The root's content stops at the first "</name>" with the root's name, found with no nesting
    // count.
    const std::size_t end = text.find("</" + std::string(out.root->GetName()) + ">");
    if (end == npos)
        return XML_MALFORMED;
    return ReadContentLiterally(text.substr(0, end), *out.root, trimText, out);
}

} // namespace

LiteralParse ParseLiterally(std::string text, bool trimText)
{
    LiteralParse out;
    // The tree, tag count and reports stay filled even when the result is an error.
    out.result = Parse(text, trimText, out);
    return out;
}
